#include "net/UnitDownloadEngine/TFTPDownloader.h"

#include <algorithm>

#include "core/UnitUtils/Strings.h"
#include "net/UnitDownloadEngine/EDownloadError.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"

using enum TFtpStep;

namespace {

constexpr std::string_view HiddenPassword = "***";

}  // namespace

/// The control connection has nothing to say while data flows.
bool TFTPDownloaderSocket::IsSilent() const {
    const auto isQuiet = [](const TClientSocket& socket) { return !socket.IsActive() || socket.IsSilent(); };
    return IsBusy() && isQuiet(Link) && isQuiet(Data);
}

void TFTPDownloaderSocket::Close() {
    Data.Close();
    Link.Close();
}

void TFTPDownloader::ParseLocation() {
    TDownloader::ParseLocation();
    TAddress& address = FHead.Address;
    address.HostFile = ReplaceAll(address.HostFile, "%20", " ");
    FLogin = address.Credentials.value_or(
        TCredentials{MainSettings().Value("Authentication.UserID"), MainSettings().Value("Authentication.UserPwd")});
    if (HasControlCharacter(FLogin.UserID + FLogin.UserPwd)) {
        throw EDownloadError("Invalid character in the login");
    }
    address.Credentials = FLogin;
}

std::unique_ptr<TDownloaderSocket> TFTPDownloader::CreateSocket() {
    auto created = std::make_unique<TSocket>();
    TSocket& socket = *created;
    socket.Data.OnConnect = [this, &socket] { Guarded([&] { DataSocketConnected(socket); }); };
    socket.Data.OnRead = [this, &socket](std::string_view bytes) { Guarded([&] { DataSocketRead(socket, bytes); }); };
    socket.Data.OnDisconnect = [this, &socket] { Guarded([&] { DataSocketDisconnected(socket); }); };
    socket.Data.OnError = [this](TSocketError error) { Guarded([&] { SocketError(error); }); };
    return created;
}

void TFTPDownloader::BuildRequest(TDownloaderSocket& socket) {
    static_cast<TSocket&>(socket).Dialogue = {};
}

std::string TFTPDownloader::CommandOf(const TSocket& socket, TFtpStep step) const {
    const TAddress& address = FHead.Address;
    switch (step) {
    case Greeting: break;
    case User: return "USER " + FLogin.UserID + (FHead.ProxyEnabled ? "@" + address.HostName : "");
    case Password: return "PASS " + FLogin.UserPwd;
    case Quit: return "QUIT";
    case TryRest: return "REST 1";
    case ListType: return "TYPE A";
    case ListPassive:
    case RetrievePassive: return "PASV";
    case List: return "LIST " + address.HostFile;
    case SizeType:
    case RetrieveType: return "TYPE I";
    case Size: return "SIZE " + address.HostFile;
    case Rest: return "REST " + std::to_string(FRanges.Get(socket.Range).Position);
    case Retrieve: return "RETR " + address.HostFile;
    }
    return {};
}

void TFTPDownloader::SendCommand(TSocket& socket, TFtpStep step) {
    const std::string command = CommandOf(socket, step);
    DownloadLog(step == Password ? std::string("PASS ").append(HiddenPassword) : command);
    socket.Dialogue.Step = step;
    socket.Link.Send(command + "\r\n");
}

void TFTPDownloader::SocketRead(TDownloaderSocket& socket, std::string_view bytes) {
    auto& control = static_cast<TSocket&>(socket);
    const std::vector<TFtpReply> replies = control.Dialogue.Reader.Read(bytes);
    if (control.Dialogue.Reader.IsTooLarge()) {
        throw std::length_error("Replies too large");
    }
    if (replies.empty()) {
        DownloadLog("Wait next pack for completion...");
    }
    for (auto reply = replies.begin(); reply != replies.end() && socket.IsBusy(); ++reply) {
        const std::string line = PrintableLine(control, *reply);
        DownloadLog(line);
        if (!FollowReply(control, *reply)) {
            SetState(TDownloaderState::Fail);
            return AddLog(TJobLogType::ServerAnswer, {}, line);
        }
    }
}

/// A server may quote the command that it refuses.
std::string TFTPDownloader::PrintableLine(const TSocket& socket, const TFtpReply& reply) const {
    return socket.Dialogue.Step == Password ? ReplaceAll(reply.Line, FLogin.UserPwd, HiddenPassword) : reply.Line;
}

/// False for a reply that the step does not expect.
bool TFTPDownloader::FollowReply(TSocket& socket, const TFtpReply& reply) {
    const auto sendAfter = [&](int code, TFtpStep next) {
        if (reply.Code == code) {
            SendCommand(socket, next);
        }
        return reply.Code == code;
    };
    switch (socket.Dialogue.Step) {
    case Greeting: return sendAfter(220, User);
    case User: return sendAfter(331, Password) || sendAfter(220, Password) || FollowLogin(socket, reply.Code);
    case Password: return FollowLogin(socket, reply.Code == 202 ? 230 : reply.Code);
    case TryRest:
        FHead.AcceptRanges = reply.Code == 350;
        SendCommand(socket, ListType);
        return true;
    case ListType: return sendAfter(200, ListPassive);
    case SizeType: return sendAfter(200, Size);
    case RetrieveType: return sendAfter(200, RetrievePassive);
    case ListPassive:
    case RetrievePassive: return reply.Code == 227 && OpenDataConnection(socket, reply.Argument());
    case Rest: return sendAfter(350, Retrieve);
    case List:
    case Retrieve: return FollowTransfer(socket, reply.Code);
    case Size:
        TakeSize(socket, reply);
        SendCommand(socket, Quit);
        return true;
    case Quit: return true;
    }
    return false;
}

bool TFTPDownloader::FollowLogin(TSocket& socket, int code) {
    if (code == 230) {
        SendCommand(socket, socket.Kind == TSocketKind::Head ? TryRest : RetrieveType);
    }
    return code == 230;
}

/// A download can do without the listing, but not without the file.
bool TFTPDownloader::FollowTransfer(TSocket& socket, int code) {
    if (code == 226 || code == 250) {
        socket.Dialogue.TransferConfirmed = true;
        EndTransferIfDone(socket);
    } else if (socket.Dialogue.Step == Retrieve) {
        return code >= 100 && code < 300;
    } else if (code != 150 && code != 125) {
        socket.Data.Close();
        SendCommand(socket, SizeType);
    }
    return true;
}

void TFTPDownloader::TakeSize(const TSocket& socket, const TFtpReply& reply) {
    std::string_view listing = socket.Dialogue.Listing;
    const std::string_view firstLine = Trim(CutToken(listing, "\n"));
    DownloadLog(firstLine);
    FHead.LastModified = firstLine.empty() ? "Unknown" : firstLine;
    const std::int64_t size = reply.Code == 213 ? ParseInt64(Trim(reply.Argument())).value_or(0) : 0;
    FHead.ContentLength = std::max<std::int64_t>(size, 0);
    FHead.HeadSuccess = true;
}

/// After its confirmation, the server may hang up while the last data are still on their way.
void TFTPDownloader::SocketDisconnected(TDownloaderSocket& socket) {
    if (socket.Kind == TSocketKind::Head) {
        socket.Close();
    } else if (!static_cast<TSocket&>(socket).Dialogue.TransferConfirmed) {
        RangeFailed(socket, "Transfer not confirmed");
    }
}
