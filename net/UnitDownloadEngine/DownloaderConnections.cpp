// The downloader's connections: where they go, and what becomes of their events.

#include <algorithm>

#include "core/UnitUtils/Strings.h"
#include "net/UnitDownloadEngine/EDownloadError.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "net/UnitDownloadEngine/TDownloader.h"
#include "platform/system/Clock.h"

namespace {

void IncreaseSocketPower(TClientSocket& link) {
    DownloadLog(link.DescribeOptions());
    if (link.ReceiveBufferSize() == 8192) {
        link.SetReceiveBufferSize(65536);
    }
}

}  // namespace

void TDownloader::ParseLocation() {
    const std::optional<TAddress> address = ParseAddress(FHead.Location);
    if (!address || !SameText(address->HostProtocol, FScheme)) {
        throw EDownloadError(address ? "Unsupported protocol" : "Invalid address");
    }
    FHead.Address = *address;
    if (!address->Credentials && FJob.Flag("UseCustomAuthentication")) {
        FHead.Address.Credentials = {FJob.Value("Authentication.UserID"), FJob.Value("Authentication.UserPwd")};
    }
}

void TDownloader::PrepareConnection() {
    const TSettingsSection settings = MainSettings();
    const TAddress& address = FHead.Address;
    FHead.ProxyEnabled = settings.Flag(address.HostProtocol + ".ProxyEnabled");
    FHead.ConnectionHost = FHead.ProxyEnabled ? settings.Value(address.HostProtocol + ".ProxyHost") : address.HostName;
    FHead.ConnectionPort =
        FHead.ProxyEnabled ? settings.Integer(address.HostProtocol + ".ProxyPort") : address.HostPort;
    DownloadLog(
        FormatText("TempInfo:\r\nLocation=%s\r\nHostProtocol=%s\r\nHostName=%s\r\nHostPort=%d\r\nHostFile=%s\r\n"
                   "Authenticate=%s\r\nProxyEnabled=%s\r\nConnectionHost=%s\r\nConnectionPort=%d",
                   {FHead.Location, address.HostProtocol, address.HostName, std::to_string(address.HostPort),
                    address.HostFile, address.Credentials ? "Yes" : "No", FHead.ProxyEnabled ? "Yes" : "No",
                    FHead.ConnectionHost, std::to_string(FHead.ConnectionPort)}));
}

void TDownloader::RequestHead() {
    SetState(TDownloaderState::WaitForHead);
    FHead.RequestTick = TickCount();
    FHead.HeadSuccess = FJob.Flag("AvoidHead");
    if (!FHead.HeadSuccess) {
        OpenSocket(NewSocket(TSocketKind::Head));
    }
}

void TDownloader::CreateRangeSockets() {
    for (int count = std::max(1, FJob.Integer("Download.Sockets")); count > 0; --count) {
        NewSocket(TSocketKind::Range);
    }
}

TDownloaderSocket& TDownloader::NewSocket(TSocketKind kind) {
    TDownloaderSocket& socket = *FSockets.emplace_back(CreateSocket());
    socket.Kind = kind;
    socket.Link.OnConnect = [this, &socket] { Guarded([&] { SocketConnected(socket); }); };
    socket.Link.OnRead = [this, &socket](std::string_view bytes) { Guarded([&] { SocketRead(socket, bytes); }); };
    socket.Link.OnError = [this](TSocketError error) { Guarded([&] { SocketError(error); }); };
    socket.Link.OnDisconnect = [this, &socket] {
        DownloadLog("Disconnected");
        Guarded([&] { SocketDisconnected(socket); });
    };
    return socket;
}

void TDownloader::OpenSocket(TDownloaderSocket& socket) {
    BuildRequest(socket);
    socket.Link.Open(FHead.ConnectionHost, FHead.ConnectionPort);
}

void TDownloader::SocketConnected(TDownloaderSocket& socket) {
    DownloadLog("Connected");
    if (MainSettings().Flag("IncreaseSocketPower")) {
        IncreaseSocketPower(socket.Link);
    }
    SocketWrite(socket);
    if (socket.Kind == TSocketKind::Head) {
        AddLog(TJobLogType::Success, "Connected");
    }
}

void TDownloader::SocketError(TSocketError error) {
    const std::string code = std::to_string(static_cast<int>(error));
    DownloadLog("OnSocketError: " + code);
    SetState(TDownloaderState::Fail);
    if (DownloadEngine().ExternalInterface.GetMessageText("DownloadLog.Error." + code).empty()) {
        AddLog(TJobLogType::Failure, "Error", code);
    } else {
        AddLog(TJobLogType::Failure, "Error." + code);
    }
}

bool TDownloader::IsAnySocketSilent() const {
    return std::ranges::any_of(FSockets, &TDownloaderSocket::IsSilent);
}

void TDownloader::WriteRange(TDownloaderSocket& socket, std::string_view bytes) {
    const auto [position, end] = FRanges.Get(socket.Range);
    if (end) {
        bytes = bytes.substr(0, std::max<std::int64_t>(*end + 1 - position, 0));
    }
    CheckSize(position + std::ssize(bytes));
    if (!FAvoidSaveFileContent) {
        FTempFile->Write(position, bytes);
    }
    FStatistics.Count(std::ssize(bytes));
    if (FRanges.AdvanceRange(socket.Range, std::ssize(bytes))) {
        socket.Close();
    }
}

void TDownloader::ContentEnded(TDownloaderSocket& socket) {
    if (FRanges.ContentLength() > 0) {
        RangeFailed(socket, "Incomplete content");
        return;
    }
    socket.Close();
    FRanges.MarkComplete(socket.Range);
}

void TDownloader::RangeFailed(TDownloaderSocket& socket, std::string_view reason) {
    socket.Close();
    AddLog(TJobLogType::ServerAnswer, "SocketFail", reason);
    if (!ScheduleRetry()) {
        SetState(TDownloaderState::Fail);
    }
}

void TDownloader::RangeContradicted(std::string_view reason) {
    FRangesDistrusted = true;
    SetState(FHead.AcceptRanges ? TDownloaderState::Startup : TDownloaderState::Fail);
    AddLog(TJobLogType::ServerAnswer, "SocketFail", reason);
}
