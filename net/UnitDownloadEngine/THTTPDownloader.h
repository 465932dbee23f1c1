#pragma once

#include "net/UnitDownloadEngine/HttpRequests.h"
#include "net/UnitDownloadEngine/TDownloader.h"
#include "net/UnitDownloadEngine/THttpHeader.h"

class THTTPDownloaderSocket;

/// HTTP/1.0: every connection sends one request and reads one answer.
class THTTPDownloader : public TDownloader {
public:
    explicit THTTPDownloader(TJobItem& job, std::string scheme = "http") : TDownloader(job, std::move(scheme)) {}

protected:
    /// Without a range it is the request for the head.
    virtual THttpRequestText RequestFor(const std::optional<TRange>& range) const {
        return BuildHttpRequest(FJob, FHead, range);
    }

private:
    std::unique_ptr<TDownloaderSocket> CreateSocket() override;
    void BuildRequest(TDownloaderSocket& socket) override;
    void SocketWrite(TDownloaderSocket& socket) override;
    void SocketRead(TDownloaderSocket& socket, std::string_view bytes) override;
    void SocketDisconnected(TDownloaderSocket& socket) override;
    bool CheckHeadResult() override;
    bool CheckSuccess(const std::string& fileName) override;

    bool ReadHeader(THTTPDownloaderSocket& socket, std::string_view& bytes);
    void ProcessHeadResponse(const THttpHeader& header);
    bool ProcessRangeResponse(THTTPDownloaderSocket& socket, const THttpHeader& header);
    bool Fits(const THttpHeader& header, const THttpBody& body, const TRange& range) const;
    void ReadBody(THTTPDownloaderSocket& socket, std::string_view bytes);
    void BodyEnded(THTTPDownloaderSocket& socket);
    bool AskCredentials(const std::string& realm);
    void Redirect(std::string_view link);
};

/// An FTP address, fetched by an HTTP proxy.
class TProxyFTPDownloader final : public THTTPDownloader {
public:
    explicit TProxyFTPDownloader(TJobItem& job) : THTTPDownloader(job, "ftp") {}

private:
    THttpRequestText RequestFor(const std::optional<TRange>& range) const override {
        return BuildProxyFtpRequest(FHead, range);
    }
};
