#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/UnitTaskCenter/TTaskTimer.h"
#include "net/UnitDownloadEngine/Addresses.h"
#include "net/UnitDownloadEngine/TDownloadStatistics.h"
#include "net/UnitDownloadEngine/TDownloaderSocket.h"
#include "net/UnitDownloadEngine/TJobItem.h"
#include "net/UnitDownloadEngine/TRanges.h"
#include "net/UnitDownloadEngine/TSiteChooser.h"
#include "net/UnitDownloadEngine/TTempFile.h"

enum class TDownloaderState {
    Startup = 0,
    WaitForTime = 1,
    PrepareMirrors = 2,
    ChooseMirror = 3,
    GetHead = 4,
    WaitForHead = 5,
    ProcessHead = 6,
    Download = 7,
    Finish = 8,
    Success = 9,
    Fail = 10,
    WaitForRetry = 11,
    Reset = 13,
};

/// What one try knows of the content and of the way to it. What has to outlast the try lies in the job's keys.
struct THeadInformation {
    std::string Location;
    TDateTime StartMoment = 0;

    TAddress Address;
    bool ProxyEnabled = false;
    std::string ConnectionHost;
    int ConnectionPort = 0;

    std::uint32_t RequestTick = 0;
    bool HeadSuccess = false;
    std::int64_t ContentLength = 0;  ///< 0 when it is unknown
    std::string LastModified;
    std::optional<std::chrono::sys_seconds> FileAge;
    bool AcceptRanges = false;
    std::optional<std::string> BasicRealm;
};

/// Downloads the target of one job: a state machine that a task steps, and to which a protocol adds its requests and
/// answers. It asks for the head, decides whether to resume, has several connections fetch ranges into a temporary
/// file, and puts that in the target's place.
///
/// Any event, and any entry in the job's log, may destroy the downloader. `CallHost` then unwinds the stack up to
/// `Guarded`, so the steps between them need not check.
class TDownloader {
public:
    virtual ~TDownloader();

    std::function<void()> OnSuccess;
    std::function<void()> OnFail;
    std::function<void()> OnRetry;
    std::function<void()> OnReset;
    std::function<void()> OnProgress;
    std::function<void()> OnContentAvailable;
    std::function<void()> OnPrepareFile;

    void Start();

protected:
    /// Any address of another scheme fails.
    TDownloader(TJobItem& job, std::string scheme);

    // What a protocol supplies

    virtual void ParseLocation();
    virtual std::unique_ptr<TDownloaderSocket> CreateSocket() = 0;

    /// Prepares a connection that is about to be opened.
    virtual void BuildRequest(TDownloaderSocket& socket) = 0;

    virtual void SocketWrite(TDownloaderSocket& /*socket*/) {}
    virtual void SocketRead(TDownloaderSocket& socket, std::string_view bytes) = 0;
    virtual void SocketDisconnected(TDownloaderSocket& socket) = 0;

    /// The head connection has ended without success. True when the protocol has found another way to go on.
    virtual bool CheckHeadResult() { return false; }

    /// The content is complete in that file. False when the protocol has set another state, and the target is to stay.
    virtual bool CheckSuccess(const std::string& /*fileName*/) { return true; }

    // What a protocol uses

    /// Runs a step that comes from the event loop. What it raises fails the download.
    void Guarded(const std::function<void()>& step);

    /// Runs foreign code. What that raises is traced and goes no further.
    void CallHost(std::string_view name, const std::function<void()>& call);

    void AddLog(TJobLogType type, std::string_view description, std::string_view info = {});

    /// All states but those that wait for connections close them.
    void SetState(TDownloaderState state);

    /// Fails without a retry.
    void Abort();

    /// Makes that address the job's own, and starts over there.
    void MoveTo(std::string url);

    void SocketError(TSocketError error);

    /// Raises for a content that is larger than the job's "MaxSize", or than any that the engine takes.
    void CheckSize(std::int64_t size) const;

    /// Writes bytes at the position of the connection's range, but none past its end, where the connection is closed.
    void WriteRange(TDownloaderSocket& socket, std::string_view bytes);

    /// The server says that the content ends here, which is too early unless its length was unknown.
    void ContentEnded(TDownloaderSocket& socket);

    /// Gives the connection up. Its range is fetched again later, at the cost of a retry.
    void RangeFailed(TDownloaderSocket& socket, std::string_view reason);

    /// An answer does not fit the head or the range that was asked for. Pieces of such a server cannot be put together,
    /// so the download starts over in one piece, or fails when it was in one piece already.
    void RangeContradicted(std::string_view reason);

    TJobItem& FJob;
    THeadInformation FHead;
    TBlockMap FMap{FJob};
    TRanges FRanges{FJob, FMap};

private:
    // The states: TDownloader.cpp
    void Pulse();
    void Startup();
    void WaitForTime();
    void ChooseMirror();
    void CreateSiteChooser();
    void GetHead();
    void WaitForHead();
    void Succeed();
    void Fail();
    void WaitForRetry();
    bool ScheduleRetry();
    void End(std::string_view name, const std::function<void()>& event);

    // The connections: DownloaderConnections.cpp
    void PrepareConnection();
    void RequestHead();
    void CreateRangeSockets();
    TDownloaderSocket& NewSocket(TSocketKind kind);
    void OpenSocket(TDownloaderSocket& socket);
    void SocketConnected(TDownloaderSocket& socket);
    bool IsAnySocketSilent() const;

    // The content: DownloaderContent.cpp
    void BeginDownload();
    void ProcessHead();
    std::string ReasonToRestart();
    void RestartContent(const std::string& reason);
    std::int64_t PlanRangeSize(int sockets) const;
    bool OpenTempFile();
    void CreateTempFile();
    bool CheckCancel();
    void PulseDownload();
    bool KeepSocketsBusy();
    void CheckContent();
    void FinishFile();
    void ApplyAvoidSave();
    std::string TargetFileName() const { return FJob.GetTargetFileName(FHead.Location); }

    std::string FScheme;
    bool FAvoidSaveFileContent;
    TDownloaderState FState = TDownloaderState::Startup;
    TTask FPulse{"Downloader", [this] { Guarded([this] { Pulse(); }); }};
    TTaskTimer FRetryTimer;
    bool FAborted = false;
    bool FRangesDistrusted = false;
    int FFailedMapChecks = 0;
    TDownloadStatistics FStatistics{FJob};
    std::unique_ptr<TSiteChooser> FChooser;
    std::vector<std::unique_ptr<TDownloaderSocket>> FSockets;
    std::unique_ptr<TTempFile> FTempFile;
    TLifeSign FLife;
};
