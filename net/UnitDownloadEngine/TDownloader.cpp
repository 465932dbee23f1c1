#include "net/UnitDownloadEngine/TDownloader.h"

#include "core/UnitUtils/LocaleDateTime.h"
#include "core/UnitUtils/Strings.h"
#include "net/UnitDownloadEngine/EDownloadError.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "platform/system/Files.h"

namespace {

constexpr int MaxRedirects = 20;

/// Unwinds the steps of a downloader that no longer exists. It is no std::exception, so that none of them catches it.
struct TDestroyed {};

std::chrono::milliseconds DelayOf(TDownloaderState state) {
    const int normal = MainSettings().Integer("PulseInterval", 100);
    const bool waits = state == TDownloaderState::WaitForHead || state == TDownloaderState::Download ||
                       state == TDownloaderState::WaitForRetry;
    return std::chrono::milliseconds(waits ? normal : MainSettings().Integer("PulseDiffInterval", normal));
}

TDateTime StartMomentOf(const TJobItem& job) {
    if (const std::string scheduled = job.Value("ScheduledTime"); !scheduled.empty()) {
        return LocaleTextToDateTime(scheduled).value_or(0);
    }
    const int seconds = job.Integer("WaitBeforeStart");
    return seconds >= 1 && seconds <= 59 ? Now() + 1000.0 * seconds / MillisecondsPerDay : 0;
}

}  // namespace

TDownloader::TDownloader(TJobItem& job, std::string scheme)
    : FJob(job), FScheme(std::move(scheme)), FAvoidSaveFileContent(MainSettings().Flag("AvoidSaveFileContent")) {
    DownloadLog("Downloader.Create");
}

TDownloader::~TDownloader() {
    try {
        DownloadLog("Downloader.Destroy");
        ApplyAvoidSave();
    } catch (const std::exception&) {
        // The store has gone first, and with it the names of the files.
    }
}

void TDownloader::Start() {
    FJob.ClearLog();
    FJob.SetFlag("Accept-Ranges", true);
    FPulse.RunEvery(DelayOf(TDownloaderState::WaitForHead));
    Guarded([this] { AddLog(TJobLogType::Progress, "StartUp", FJob.Value("URL")); });
}

void TDownloader::Guarded(const std::function<void()>& step) try {
    try {
        step();
    } catch (const std::exception& error) {
        FAborted = FAborted || dynamic_cast<const EDownloadError*>(&error);
        SetState(TDownloaderState::Fail);
        AddLog(TJobLogType::Failure, error.what());
    }
} catch (const TDestroyed&) {
    // Nothing is left to do, and nothing may be touched.
}

void TDownloader::CallHost(std::string_view name, const std::function<void()>& call) {
    const std::weak_ptr<void> alive = FLife.Watch();
    try {
        FLife.Fire(call);
    } catch (const std::exception& error) {
        DownloadLog(FormatText("%s Error: %s", {name, error.what()}));
    }
    if (alive.expired()) {
        throw TDestroyed();
    }
}

void TDownloader::AddLog(TJobLogType type, std::string_view description, std::string_view info) {
    CallHost("OnLog", [&] { FJob.AddLog(type, description, info); });
}

void TDownloader::SetState(TDownloaderState state) {
    FState = state;
    if (state != TDownloaderState::WaitForHead && state != TDownloaderState::Download) {
        for (const auto& socket : FSockets) {
            socket->Close();
        }
    }
    if (const auto delay = DelayOf(state); delay != FPulse.GetDelay() && FPulse.IsScheduled()) {
        FPulse.RunEvery(delay);
    }
}

void TDownloader::Abort() {
    FAborted = true;
    SetState(TDownloaderState::Fail);
}

void TDownloader::Pulse() {
    switch (FState) {
    case TDownloaderState::Startup: return Startup();
    case TDownloaderState::WaitForTime: return WaitForTime();
    case TDownloaderState::PrepareMirrors: return SetState(TDownloaderState::ChooseMirror);
    case TDownloaderState::ChooseMirror: return ChooseMirror();
    case TDownloaderState::GetHead: return GetHead();
    case TDownloaderState::WaitForHead: return WaitForHead();
    case TDownloaderState::ProcessHead: return BeginDownload();
    case TDownloaderState::Download: return PulseDownload();
    case TDownloaderState::Finish: return FinishFile();
    case TDownloaderState::Success: return Succeed();
    case TDownloaderState::Fail: return Fail();
    case TDownloaderState::WaitForRetry: return WaitForRetry();
    case TDownloaderState::Reset: return End("OnReset", OnReset);
    }
}

void TDownloader::Startup() {
    FSockets.clear();
    FTempFile.reset();
    FFailedMapChecks = 0;
    FHead = {.Location = FJob.Value("URL"), .StartMoment = StartMomentOf(FJob)};
    FJob.SetInteger("Download.BPS", 0);
    FJob.SetFlag("Failed", false);
    SetState(TDownloaderState::WaitForTime);
}

/// After a redirect no mirror is chosen, as that would lead back to the server that has redirected.
void TDownloader::WaitForTime() {
    CallHost("OnProgress", OnProgress);
    if (Now() >= FHead.StartMoment) {
        const bool mirrors = MainSettings().Flag("Mirrors") && !FJob.Flag("AvoidMirror") && FJob.FRedirectCount == 0;
        SetState(mirrors ? TDownloaderState::PrepareMirrors : TDownloaderState::GetHead);
    }
}

void TDownloader::ChooseMirror() {
    if (!FChooser) {
        CreateSiteChooser();
    }
    FChooser->Pulse();
    if (FChooser->IsDone()) {
        FHead.Location = FChooser->GetBestMirror().value_or(FHead.Location);
        SetState(TDownloaderState::GetHead);
    }
}

void TDownloader::CreateSiteChooser() {
    std::vector<std::string> mirrors;
    for (int number = 1; number <= FJob.Integer("MURLs.Count"); ++number) {
        if (std::string url = WithScheme(FJob.Value("MURLs." + std::to_string(number)));
            SameText(SchemeOf(url), FScheme)) {
            mirrors.push_back(std::move(url));
        }
    }
    FChooser = std::make_unique<TSiteChooser>(std::move(mirrors), FJob.Section(), TargetFileName());
}

void TDownloader::GetHead() {
    ParseLocation();
    PrepareConnection();
    AddLog(TJobLogType::Progress, "Connect", FHead.ConnectionHost + ":" + std::to_string(FHead.ConnectionPort));
    RequestHead();
}

void TDownloader::WaitForHead() {
    if (FHead.HeadSuccess) {
        FSockets.clear();
        FHead.AcceptRanges = FHead.AcceptRanges && !FRangesDistrusted;
        SetState(TDownloaderState::ProcessHead);
    } else if (!FSockets.front()->IsBusy()) {
        if (!CheckHeadResult()) {
            SetState(TDownloaderState::Fail);
        }
    } else if (IsAnySocketSilent() || std::chrono::milliseconds(TicksSince(FHead.RequestTick)) >= ShortAnswerLimit) {
        SocketError(TSocketError::Timeout);
    }
}

void TDownloader::MoveTo(std::string url) {
    const std::optional<TAddress> address = ParseAddress(url);
    if (!address || ++FJob.FRedirectCount > MaxRedirects) {
        throw EDownloadError(address ? "Too many redirects" : "Invalid address");
    }
    if (!IsSameServer(*address, FHead.Address)) {
        FJob.SetFlag("UseCustomAuthentication", false);
        FJob.SetValue("Authentication.UserPwd", {});
    }
    if (FTempFile) {
        DeleteFile(FTempFile->Name());
    }
    url.replace(0, address->HostProtocol.size(), LowerCase(address->HostProtocol));
    FJob.SetValue("URL", url);
    SetState(url.starts_with("ftp://") || FScheme == "ftp" ? TDownloaderState::Reset : TDownloaderState::Startup);
    AddLog(TJobLogType::Progress, "Redirect", url);
}

void TDownloader::Succeed() {
    if (FJob.Flag("AutoExecute")) {
        FJob.OpenTarget();
    }
    AddLog(TJobLogType::Success, "Success");
    End("OnSuccess", OnSuccess);
}

void TDownloader::Fail() {
    FSockets.clear();
    FTempFile.reset();
    AddLog(TJobLogType::Failure, "Fail");
    if (ScheduleRetry()) {
        SetState(TDownloaderState::WaitForRetry);
        CallHost("OnRetry", OnRetry);
    } else {
        End("OnFail", OnFail);
    }
}

bool TDownloader::ScheduleRetry() {
    const TSettingsSection settings = MainSettings();
    const bool triesLeft = settings.Flag("AlwaysRetry") || FRetryTimer.GetCount() < settings.Integer("MaxRetries");
    if (FAborted || FJob.Flag("AvoidRetry") || !triesLeft) {
        return false;
    }
    FRetryTimer.Arm(std::chrono::seconds(settings.Integer("RetryDelay")));
    AddLog(TJobLogType::Progress, "WaitForRetry", std::to_string(FRetryTimer.GetCount()));
    return true;
}

void TDownloader::WaitForRetry() {
    FJob.SetInteger("Download.BPS", 0);
    if (FRetryTimer.GetFlag()) {
        SetState(TDownloaderState::Startup);
    }
}

void TDownloader::End(std::string_view name, const std::function<void()>& event) {
    FPulse.Stop();
    CallHost(name, event);
}
