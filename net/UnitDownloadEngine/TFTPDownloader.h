#pragma once

#include "net/UnitDownloadEngine/FtpReplies.h"
#include "net/UnitDownloadEngine/TDownloader.h"

/// The command that a control connection has sent last.
enum class TFtpStep {
    Greeting = 0,
    User = 1,
    Password = 2,
    Quit = 3,
    TryRest = 4,
    ListType = 5,
    ListPassive = 6,
    List = 7,
    SizeType = 9,
    Size = 10,
    RetrieveType = 11,
    RetrievePassive = 12,
    Rest = 13,
    Retrieve = 14,
};

using TFTPDataSocket = TClientSocket;

/// A control connection, with the data connection that it opens.
class TFTPDownloaderSocket final : public TDownloaderSocket {
public:
    struct TDialogue {
        TFtpStep Step = TFtpStep::Greeting;
        TFtpReplyReader Reader;
        std::string Listing;
        bool TransferConfirmed = false;
    };

    TFTPDataSocket Data;
    TDialogue Dialogue;

    bool IsBusy() const override { return Link.IsActive() || Data.IsActive(); }
    bool IsSilent() const override;
    void Close() override;
};

/// FTP in passive mode. Every connection logs in by itself. The head's learns whether REST works, the line of the
/// listing, which stands for the file's date, and the size.
class TFTPDownloader final : public TDownloader {
public:
    explicit TFTPDownloader(TJobItem& job) : TDownloader(job, "ftp") {}

private:
    using TSocket = TFTPDownloaderSocket;

    void ParseLocation() override;
    std::unique_ptr<TDownloaderSocket> CreateSocket() override;
    void BuildRequest(TDownloaderSocket& socket) override;
    void SocketRead(TDownloaderSocket& socket, std::string_view bytes) override;
    void SocketDisconnected(TDownloaderSocket& socket) override;

    std::string CommandOf(const TSocket& socket, TFtpStep step) const;
    void SendCommand(TSocket& socket, TFtpStep step);
    std::string PrintableLine(const TSocket& socket, const TFtpReply& reply) const;
    bool FollowReply(TSocket& socket, const TFtpReply& reply);
    bool FollowLogin(TSocket& socket, int code);
    bool FollowTransfer(TSocket& socket, int code);
    void TakeSize(const TSocket& socket, const TFtpReply& reply);

    bool OpenDataConnection(TSocket& socket, std::string_view argument);
    void DataSocketConnected(TSocket& socket);
    void DataSocketWrite(TSocket& socket);
    void DataSocketRead(TSocket& socket, std::string_view bytes);
    void DataSocketDisconnected(TSocket& socket);
    void EndTransferIfDone(TSocket& socket);

    TCredentials FLogin;
};
