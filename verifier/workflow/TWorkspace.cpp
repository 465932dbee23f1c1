#include "verifier/workflow/TWorkspace.h"

#include "core/UnitUtils/FileLists.h"
#include "core/UnitUtils/UniqueId.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "net/UnitDownloadEngine/TJobManager.h"
#include "platform/system/Folders.h"
#include "verifier/workflow/DataStore.h"
#include "verifier/workflow/DownloaderHooks.h"

namespace verifier {

namespace {

/// The folder is emptied at the end, so it must be a new one, whatever an override has made of its name's pattern.
std::string NewWorkFolder(const TMainTexts& texts) {
    const std::string id = NewUniqueId(TIdForm::Time);
    const std::string subPath = texts.Format(TText::WorkFolder, {id});
    return GetSpecialSubFolder(TSpecialFolderKind::FolderUserLocalAppData,
                               subPath.ends_with(id) ? subPath : subPath + id, true);
}

}  // namespace

TWorkspace::TWorkspace(const TMainTexts& texts) : FFolder(NewWorkFolder(texts)) {
    OpenWorkStore();
    StartDownloadEngine(texts[TText::Product]);
}

TWorkspace::~TWorkspace() {
    StopDownloadEngine();
    RemoveFolder(FFolder);
}

void TWorkspace::OpenWorkStore() {
    FStore = OpenDataStore(FFolder + "Data.cfg");
}

void TWorkspace::StartDownloadEngine(std::string agent) {
    DownloadEngine().ExternalInterface = DownloaderHooks(FFolder);
    DownloadEngine().Agent = std::move(agent);
    WriteDefaultSettings(FFolder);
    FJobManager = std::make_unique<TJobManager>();
    FJobManager->LoadJobs();
    FJobManager->UpdateStatus();
}

void TWorkspace::StopDownloadEngine() {
    FJobManager->SaveJobs();
    FJobManager.reset();
    DownloadEngine().ExternalInterface = {};
    CloseDataStore(std::move(FStore));
}

}  // namespace verifier
