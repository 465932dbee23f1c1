#include "net/UnitDownloadEngine/TSiteChooser.h"

#include "core/UnitUtils/DateTime.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "net/UnitDownloadEngine/TJobItem.h"
#include "platform/system/Clock.h"
#include "platform/system/Paths.h"

namespace {

constexpr std::int64_t ProbeSize = 5120;

}  // namespace

TSiteChooser::TSiteChooser(std::vector<std::string> mirrors, std::string section, std::string target)
    : FMirrors(std::move(mirrors)), FSection(std::move(section)), FTarget(std::move(target)) {
    DownloadLog("SiteChooser started");
}

TSiteChooser::~TSiteChooser() {
    DownloadLog("SiteChooser destroyed");
}

void TSiteChooser::Pulse() {
    DownloadLog("SiteChooser pulse " + std::to_string(static_cast<int>(FState)));
    switch (FState) {
    case TState::Start: FState = TState::NextProbeDue; break;
    case TState::NextProbeDue: StartNextProbe(); break;
    case TState::Probing: break;
    case TState::Done: FDone = true; break;
    }
}

void TSiteChooser::StartNextProbe() {
    DownloadLog("SiteChooser PreparingJob");
    FProbe.reset();
    if (FProbeCount == FMirrors.size()) {
        FState = TState::Done;
        return;
    }
    FState = TState::Probing;
    const std::string& address = FMirrors[FProbeCount++];
    DownloadLog("SiteChooser PreparingJob " + std::to_string(FProbeCount) + ": " + address);
    PrepareProbe(address, FileNameOf(FTarget) + ".tmp" + std::to_string(FProbeCount));
    FProbe->SetStatus(TJobStatus::Downloading);
    FProbeStart = TickCount();
}

void TSiteChooser::PrepareProbe(const std::string& address, const std::string& fileName) {
    FProbe = std::make_unique<TJobItem>(FSection + ".Mirror." + fileName);
    FProbe->SetFlags({"Selected", "AvoidRetry", "AvoidHead", "AvoidNotify", "AvoidCheckForNewLink", "AvoidShowForm",
                      "AvoidRedirection", "AvoidMirror", "AvoidSave"});
    FProbe->SetInteger("Sockets", 1);
    FProbe->SetValue("DownloadDirectory", FolderOf(FTarget));
    FProbe->SetValue("URL", address);
    FProbe->SetValue("SaveAs", fileName);
    FProbe->SetSize("LimitSize", ProbeSize - 1);
    FProbe->OnChange = [this](TJobItem&) { ProbeChange(); };
    FProbe->OnSuccess = [this](TJobItem&) { ProbeSucceeded(); };
    FProbe->OnFail = [this](TJobItem&) { ProbeFailed(); };
    FProbe->OnStatusChange = [this](TJobItem&) { ProbeStatusChanged(); };
}

void TSiteChooser::ProbeChange() {
    if (ProbeReceivedEnough()) {
        FProbe->SetStatus(TJobStatus::Idle);
    }
}

bool TSiteChooser::ProbeReceivedEnough() const {
    return FProbe->Size("Download.DownloadedSize") >= 2 * ProbeSize;
}

void TSiteChooser::ProbeSucceeded() {
    const std::uint32_t elapsed = TicksSince(FProbeStart);
    DownloadLog("   SiteChooser checking speed!: " + std::to_string(elapsed));
    if (!FBestMirror || elapsed < FBestTime) {
        DownloadLog("   This!");
        FBestMirror = FMirrors[FProbeCount - 1];
        FBestTime = elapsed;
    }
    FProbe->SetStatus(TJobStatus::Idle);
}

void TSiteChooser::ProbeFailed() {
    FProbe->SetStatus(TJobStatus::Idle);
}

void TSiteChooser::ProbeStatusChanged() {
    DownloadLog("SiteChooser DownloadStatusChange:" + std::to_string(static_cast<int>(FProbe->Status())));
    if (FProbe->Status() != TJobStatus::Downloading) {
        FState = TState::NextProbeDue;
    }
}
