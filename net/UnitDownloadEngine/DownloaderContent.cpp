// The downloader's content: whether it resumes, how it is fetched, and how it becomes the target.

#include <algorithm>

#include "core/UnitUtils/Strings.h"
#include "net/UnitDownloadEngine/CheckSums.h"
#include "net/UnitDownloadEngine/EDownloadError.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "net/UnitDownloadEngine/TDownloader.h"
#include "platform/system/Files.h"

namespace {

/// A server can claim any length, and the block map grows with the claim.
constexpr std::int64_t MaxContentLength = std::int64_t{1} << 40;

/// Blocks that are still wrong after so many rounds will not come right by being fetched once more.
constexpr int MaxFailedMapChecks = 3;

int SocketsOf(const TJobItem& job) {
    return std::max(1, job.Integer("Sockets"));
}

}  // namespace

void TDownloader::BeginDownload() {
    ProcessHead();
    if (!OpenTempFile()) {
        return;
    }
    FRanges.MarkProgressUncomplete();
    CreateRangeSockets();
    AddLog(TJobLogType::Progress, "Download");
    FStatistics.Start();
    SetState(TDownloaderState::Download);
}

void TDownloader::CheckSize(std::int64_t size) const {
    const std::int64_t limit = FJob.Size("MaxSize");
    if (size > MaxContentLength || (limit > 0 && size > limit)) {
        throw EDownloadError("Content too large");
    }
}

void TDownloader::ProcessHead() {
    CheckSize(FHead.ContentLength);
    FJob.SetFlag("Accept-Ranges", FHead.AcceptRanges);
    FJob.SetInteger("Download.Sockets", FHead.AcceptRanges ? SocketsOf(FJob) : 1);
    if (const std::string reason = ReasonToRestart(); reason.empty()) {
        FMap.Resume(FHead.ContentLength);
    } else {
        RestartContent(reason);
    }
    if (!FHead.AcceptRanges) {
        AddLog(TJobLogType::Progress, "WithoutResume");
    }
}

/// Empty when the download can resume.
std::string TDownloader::ReasonToRestart() {
    if (std::string demanded = FJob.Value("Download.Reset"); !demanded.empty()) {
        FJob.SetValue("Download.Reset", {});
        return demanded;
    }
    if (!FHead.AcceptRanges) {
        return "Ranges Not Accepted By Server";
    }
    if (FHead.LastModified != FJob.Value("Download.Last-Modified") ||
        std::to_string(FHead.ContentLength) != FJob.Value("Download.Content-Length")) {
        return "Modified";
    }
    // The keys of a finished download are gone, so a temporary file that is there now is not its own.
    const bool isUnderWay = !FJob.Value("Download.RangeSize").empty();
    return isUnderWay && FileExists(TTempFile::NameFor(TargetFileName())) ? "" : "Target File Not Found";
}

void TDownloader::RestartContent(const std::string& reason) {
    const std::int64_t length = FHead.ContentLength;
    FRanges.Restart(length, FHead.AcceptRanges ? PlanRangeSize(SocketsOf(FJob)) : length);
    FJob.SetValue("Download.LastReset", FJob.Value("Download.LastReset").empty() ? "Normal Startup" : reason);
    FJob.SetValue("Download.Last-Modified", FHead.LastModified);
    FJob.SetValue("Download.Size", length == 0 ? "?" : std::to_string(length));
    FJob.SetValue("Download.Ratio", {});
    FJob.SetInteger("Download.SessionTime", 0);
}

std::int64_t TDownloader::PlanRangeSize(int sockets) const {
    const std::int64_t least = MainSettings().Size(UpperCase(FScheme) + ".MinRangeSize");
    const std::int64_t most = MainSettings().Size(UpperCase(FScheme) + ".MaxRangeSize");
    return std::min(std::max(FHead.ContentLength / sockets, least), most > 0 ? most : FHead.ContentLength);
}

/// False when the host cancels.
bool TDownloader::OpenTempFile() {
    FTempFile = TTempFile::Reuse(TargetFileName());
    if (FTempFile) {
        DownloadLog("Reusing older temporary file: " + FTempFile->Name() + "...");
    } else {
        CallHost("OnPrepareFile", OnPrepareFile);
        if (CheckCancel()) {
            return false;
        }
        CreateTempFile();
    }
    if (FHead.ContentLength > 0) {
        FTempFile->CutTo(FHead.ContentLength);
    }
    return true;
}

bool TDownloader::CheckCancel() {
    const bool cancelled = FJob.Flag("Download.Cancel");
    if (cancelled) {
        FJob.DeleteKey("Download.Cancel");
        Abort();
    }
    return cancelled;
}

/// A new file has none of the bytes that the keys may count, should an old one have been there but not opened.
void TDownloader::CreateTempFile() {
    const std::int64_t length = FHead.ContentLength;
    if (FRanges.Count() > 0) {
        RestartContent("Target File Not Found");
    }
    CreateFolders(FJob.Value("DownloadDirectory"));
    DownloadLog("Creating temporary file...");
    FTempFile = TTempFile::Create(TargetFileName());
    if (length > 0 && MainSettings().Flag("AllocFileSizeWithBlanks")) {
        DownloadLog("Allocating File Size (with blanks): " + std::to_string(length));
        FTempFile->FillWithBlanks(length);
    } else if (length > 0 && MainSettings().Flag("AllocFileSize", true)) {
        DownloadLog("Allocating File Size: " + std::to_string(length));
        FTempFile->Resize(length);
    }
}

void TDownloader::PulseDownload() {
    DownloadLog("Pulse: download");
    if (IsAnySocketSilent()) {
        SocketError(TSocketError::Timeout);
        return;
    }
    const bool busy = KeepSocketsBusy();
    FStatistics.UpdateStatistics();
    if (!busy && FRanges.MarkProgressUncomplete() == 0) {
        CheckContent();
    } else if (FStatistics.IsTooSlow()) {
        SetState(TDownloaderState::Fail);
        AddLog(TJobLogType::Progress, "AutoRestart");
    }
    CallHost("OnProgress", OnProgress);
}

/// False when all are idle and no range is left for them.
bool TDownloader::KeepSocketsBusy() {
    for (const auto& socket : FSockets) {
        if (socket->IsBusy()) {
            continue;
        }
        socket->Range = FRanges.AssignRange(FHead.AcceptRanges);
        if (socket->Range != 0) {
            OpenSocket(*socket);
        }
    }
    return std::ranges::any_of(FSockets, &TDownloaderSocket::IsBusy);
}

void TDownloader::CheckContent() {
    FTempFile->CutTo(FRanges.FinalLength());  // an earlier try may have left more
    if (MainSettings().Flag("MakeCheckSum") && !FJob.Flag("AvoidMakeCheckSum")) {
        MakeCheckSums(FJob, FTempFile->Name());
    }
    if (FMap.CheckMap()) {
        SetState(TDownloaderState::Finish);
        return;
    }
    if (++FFailedMapChecks > MaxFailedMapChecks) {
        SetState(TDownloaderState::Fail);
    }
    AddLog(TJobLogType::Progress, "DownloadWrongBlocks");
}

void TDownloader::FinishFile() {
    FStatistics.Stop();
    FSockets.clear();
    if (!CheckSuccess(FTempFile->Name())) {
        return;
    }
    FTempFile->ReplaceTarget(FHead.FileAge);
    FTempFile.reset();
    FRanges.ClearProgressKeys();
    SetState(TDownloaderState::Success);
    DownloadLog("Content available");
    CallHost("OnContentAvailable", OnContentAvailable);
    ApplyAvoidSave();
}

void TDownloader::ApplyAvoidSave() {
    const bool avoid = FJob.Flag("AvoidSave");
    const bool active = MainSettings().Flag("AvoidSaveActive", true);
    if (avoid && active) {
        DeleteFile(TargetFileName());
        DeleteFile(TTempFile::NameFor(TargetFileName()));
    } else {
        DownloadLog(FormatText("AvoidSave failed (%d%d)", {avoid ? "1" : "0", active ? "1" : "0"}));
    }
}
