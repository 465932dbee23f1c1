// The data connections of the FTP downloader, which carry the listing and the ranges.

#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "net/UnitDownloadEngine/TFTPDownloader.h"

namespace {

constexpr std::size_t MaxListingSize = 1024 * 1024;

}  // namespace

bool TFTPDownloader::OpenDataConnection(TSocket& socket, std::string_view argument) {
    const std::optional<THostPort> address = ParsePassiveAddress(argument);
    if (address) {
        DownloadLog("TransferPort: " + std::to_string(address->Port));
        socket.Data.Open(address->Host, address->Port);
    }
    return address.has_value();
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
