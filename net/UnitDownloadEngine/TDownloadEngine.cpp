#include "net/UnitDownloadEngine/TDownloadEngine.h"

#include <array>

#include "core/UnitUtils/Strings.h"
#include "net/UnitDownloadEngine/Addresses.h"
#include "net/UnitDownloadEngine/TDownloadableAsyncPropHandler.h"
#include "net/UnitDownloadEngine/TEngineStore.h"
#include "net/UnitDownloadEngine/TJobManager.h"
#include "platform/system/Folders.h"

namespace {

constexpr auto DefaultSettings = std::to_array<std::pair<std::string_view, std::string_view>>({
    {"MaxDownloadingJobs", "5"},
    {"Sockets", "3"},
    {"Job.Count", "0"},
    {"AllocFileSize", "1"},
    {"HTTP.MinRangeSize", "51200"},
    {"HTTP.MaxRangeSize", "512000"},
    {"FTP.MinRangeSize", "51200"},
    {"FTP.MaxRangeSize", "512000"},
    {"PulseInterval", "500"},
    {"Authentication.UserID", "anonymous"},
    {"Authentication.UserPwd", "nobody@host.invalid"},  // what anonymous FTP asks for in place of a password
    {"AlwaysRetry", "0"},
    {"MaxRetries", "10"},
    {"RetryDelay", "10"},
    {"CheckBadBps", "1"},
    {"BadBps", "1024"},
    {"BadBpsTimeout", "30"},
});

std::string WithoutAuthorization(std::string_view text) {
    std::string kept;
    while (!text.empty()) {
        const std::string_view line = text.substr(0, std::min(text.find('\n'), text.size() - 1) + 1);
        text.remove_prefix(line.size());
        if (FindText(line, "Authorization:") == std::string_view::npos) {
            kept += line;
        }
    }
    return kept;
}

}  // namespace

TDownloadEngine::TDownloadEngine() {
    if (TAsyncProperties* properties = TAsyncProperties::Current()) {
        properties->Register(std::make_unique<TDownloadableAsyncPropHandler>());
    }
}

TDownloadEngine::~TDownloadEngine() {
    DownloadEngineStop();
}

void DownloadEngineStart(std::string_view downloadFolder, std::string_view agent) {
    TDownloadEngine& engine = DownloadEngine();
    if (engine.ExternalInterface.ReadString || TJobManager::Current()) {
        return;
    }
    engine.FStore = std::make_unique<TEngineStore>();
    engine.FStore->Install(engine.ExternalInterface);
    WriteDefaultSettings(ResolveDownloadFolder(downloadFolder));
    MainSettings().SetValue("Agent", agent);
    if (!agent.empty()) {
        engine.Agent = agent;
    }
    engine.FJobManager = std::make_unique<TJobManager>();
    engine.FJobManager->LoadJobs();
    engine.FJobManager->UpdateStatus();
}

void DownloadEngineStop() {
    TDownloadEngine& engine = DownloadEngine();
    if (engine.FStore) {
        engine.FJobManager->SaveJobs();
        engine.FJobManager.reset();
        engine.ExternalInterface = {.WorkFolder = engine.ExternalInterface.WorkFolder};
        engine.FStore.reset();
    }
}

std::string ResolveDownloadFolder(std::string_view downloadFolder) {
    return GetSpecialSubFolder(TSpecialFolderKind::FolderUserLocalAppData,
                               downloadFolder.empty() ? "Morvanta\\Download" : downloadFolder, true);
}

void WriteDefaultSettings(std::string_view downloadDirectory) {
    TSettingsSection settings = MainSettings();
    for (const auto& [key, value] : DefaultSettings) {
        settings.SetValue(key, value);
    }
    settings.SetValue("DownloadDirectory", downloadDirectory);
}

void DownloadLog(std::string_view text) {
    DownloadEngine().ExternalInterface.Log(WithoutPasswords(WithoutAuthorization(text)));
}
