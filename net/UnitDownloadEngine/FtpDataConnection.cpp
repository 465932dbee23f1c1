// The data connections of the FTP downloader, which carry the listing and the ranges.

#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "net/UnitDownloadEngine/TFTPDownloader.h"

namespace {

constexpr std::size_t MaxListingSize = 1024 * 1024;

}  // namespace

/// The host that the reply names is ignored: with it, a server could send us to any machine that we can reach.
bool TFTPDownloader::OpenDataConnection(TSocket& socket, std::string_view argument) {
    const std::optional<int> port = ParsePassivePort(argument);
    if (port) {
        DownloadLog("TransferPort: " + std::to_string(*port));
        socket.Data.Open(socket.Link.PeerAddress(), *port);
    }
    return port.has_value();
}

void TFTPDownloader::DataSocketConnected(TSocket& socket) {
    DownloadLog("TransferSocketConnect");
    DataSocketWrite(socket);
}

void TFTPDownloader::DataSocketWrite(TSocket& socket) {
    DownloadLog("TransferSocketWrite");
    if (socket.Kind == TSocketKind::Head) {
        SendCommand(socket, TFtpStep::List);
    } else {
        SendCommand(socket, FHead.AcceptRanges ? TFtpStep::Rest : TFtpStep::Retrieve);
    }
}

void TFTPDownloader::DataSocketRead(TSocket& socket, std::string_view bytes) {
    if (socket.Dialogue.Step == TFtpStep::Retrieve) {
        WriteRange(socket, bytes);
    } else if (socket.Kind == TSocketKind::Range) {
        RangeFailed(socket, "Data before the transfer");
    } else if (socket.Dialogue.Listing.append(bytes).size() > MaxListingSize) {
        throw std::length_error("Listing too large");
    }
}

void TFTPDownloader::DataSocketDisconnected(TSocket& socket) {
    DownloadLog("TransferSocketDisconnect");
    if (socket.Dialogue.Step == TFtpStep::Rest) {
        RangeFailed(socket, "Closed before the transfer");
    } else {
        EndTransferIfDone(socket);
    }
}

/// A data connection also closes when the transfer breaks, so its end counts only with the server's word for it. The
/// two arrive in either order.
void TFTPDownloader::EndTransferIfDone(TSocket& socket) {
    if (!socket.Dialogue.TransferConfirmed || socket.Data.IsActive()) {
        return;
    }
    if (socket.Kind == TSocketKind::Head) {
        SendCommand(socket, TFtpStep::SizeType);
    } else {
        ContentEnded(socket);
    }
}
