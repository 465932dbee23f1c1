#include "net/UnitDownloadEngine/THTTPDownloader.h"

#include <algorithm>

#include "net/UnitDownloadEngine/LinkCapture.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"

class THTTPDownloaderSocket final : public TDownloaderSocket {
public:
    THttpRequestText Request;
    THttpHeaderReader Reader;
    bool BodyAccepted = false;
    THttpBody Body;  ///< its length counts down to what is still to come
};

namespace {

constexpr std::size_t MaxSearchedPageSize = 4 * 1024 * 1024;

THTTPDownloaderSocket& AsHttp(TDownloaderSocket& socket) {
    return static_cast<THTTPDownloaderSocket&>(socket);
}

std::string ReadPage(const std::string& fileName) {
    std::string page(MaxSearchedPageSize, '\0');
    page.resize(std::max<std::int64_t>(TFileHandle::OpenToRead(fileName).Read(page), 0));
    return page;
}

}  // namespace

std::unique_ptr<TDownloaderSocket> THTTPDownloader::CreateSocket() {
    return std::make_unique<THTTPDownloaderSocket>();
}

void THTTPDownloader::BuildRequest(TDownloaderSocket& socket) {
    THTTPDownloaderSocket& http = AsHttp(socket);
    http.Reader = {};
    http.BodyAccepted = false;
    http.Request =
        RequestFor(socket.Kind == TSocketKind::Range ? std::optional(FRanges.Get(socket.Range)) : std::nullopt);
}

void THTTPDownloader::SocketWrite(TDownloaderSocket& socket) {
    const THttpRequestText request = std::move(AsHttp(socket).Request);
    DownloadLog("Request:\r\n" + request.Header);
    socket.Link.Send(request.Header + request.Body);
}

void THTTPDownloader::SocketRead(TDownloaderSocket& socket, std::string_view bytes) {
    if (THTTPDownloaderSocket& http = AsHttp(socket); http.BodyAccepted || ReadHeader(http, bytes)) {
        ReadBody(http, bytes);
    }
}

/// True when the header is complete, and the rest of the bytes belong into the range.
bool THTTPDownloader::ReadHeader(THTTPDownloaderSocket& socket, std::string_view& bytes) {
    const std::optional<THttpHeader> header = socket.Reader.Read(bytes);
    if (!header) {
        if (socket.Reader.IsTooLarge()) {
            throw std::length_error("Header too large");
        }
        return false;
    }
    DownloadLog("Header:\r\n" + header->Text());
    if (socket.Kind == TSocketKind::Range) {
        return ProcessRangeResponse(socket, *header);
    }
    socket.Close();
    ProcessHeadResponse(*header);
    return false;
}

void THTTPDownloader::ProcessHeadResponse(const THttpHeader& header) {
    const int code = header.StatusCode();
    const bool isSuccess = code >= 200 && code < 400;
    if (isSuccess) {
        FHead.HeadSuccess = true;
        FHead.ContentLength = header.ContentLength().value_or(0);
        FHead.LastModified = header.Field("Last-Modified");
        FHead.FileAge = ParseHttpDate(FHead.LastModified);
        FHead.AcceptRanges = header.Field("Accept-Ranges") == "bytes";
    } else if (code == 401) {
        FHead.BasicRealm = header.BasicRealm();
    }
    AddLog(TJobLogType::ServerAnswer, {}, header.StatusLine());
    if (isSuccess && !header.Field("Location").empty()) {
        Redirect(header.Field("Location"));
    }
}

/// True when the body is accepted.
bool THTTPDownloader::ProcessRangeResponse(THTTPDownloaderSocket& socket, const THttpHeader& header) {
    const TRange range = FRanges.Get(socket.Range);
    const std::optional<THttpBody> body = header.StatusCode() / 100 == 2 ? header.Body() : std::nullopt;
    if (!header.Field("Location").empty()) {
        Redirect(header.Field("Location"));
    } else if (body ? !Fits(header, *body, range) : header.StatusCode() == 416 && FHead.AcceptRanges) {
        RangeContradicted(header.StatusLine());
    } else if (!body) {
        RangeFailed(socket, header.StatusLine());
    } else {
        CheckSize(range.End ? 0 : body->Total.value_or(0));
        if (FJob.Flag("AvoidHead") && FRanges.Count() == 1) {
            FJob.SetValue("Download.Content-Length.Unique", header.Field("Content-Length"));
        }
        socket.Body = *body;
        socket.BodyAccepted = true;
        return true;
    }
    return false;
}

/// True when the body begins where the range goes on, and is of the content that the other ranges are of.
bool THTTPDownloader::Fits(const THttpHeader& header, const THttpBody& body, const TRange& range) const {
    const std::int64_t length = FHead.ContentLength;
    const std::string_view date = header.Field("Last-Modified");
    const bool sameLength = length == 0 || body.Total.value_or(length) == length;
    const bool sameDate = date.empty() || FHead.LastModified.empty() || date == FHead.LastModified;
    const bool isOnlyRange = range.Position == 0 && (length == 0 || range.End == length - 1);
    return body.Start == range.Position && sameLength && (sameDate || (isOnlyRange && body.ReachesEnd));
}

void THTTPDownloader::ReadBody(THTTPDownloaderSocket& socket, std::string_view bytes) {
    std::optional<std::int64_t>& remaining = socket.Body.Length;
    if (remaining) {
        bytes = bytes.substr(0, *remaining);
        *remaining -= std::ssize(bytes);
    }
    WriteRange(socket, bytes);
    if (remaining == 0 && socket.IsBusy()) {
        BodyEnded(socket);
    }
}

/// The body is whole, but its range is not complete.
void THTTPDownloader::BodyEnded(THTTPDownloaderSocket& socket) {
    if (socket.Body.ReachesEnd) {
        ContentEnded(socket);
    } else if (FHead.AcceptRanges) {
        socket.Close();  // a server may send less than was asked for; the rest is asked for later
    } else {
        RangeFailed(socket, "Incomplete content");
    }
}

void THTTPDownloader::SocketDisconnected(TDownloaderSocket& socket) {
    if (socket.Kind == TSocketKind::Head) {
        return;
    }
    if (THTTPDownloaderSocket& http = AsHttp(socket); http.BodyAccepted && !http.Body.Length) {
        BodyEnded(http);
    } else {
        RangeFailed(socket, "Incomplete answer");
    }
}

bool THTTPDownloader::CheckHeadResult() {
    const std::optional<std::string> realm = std::exchange(FHead.BasicRealm, std::nullopt);
    if (!realm || !AskCredentials(*realm)) {
        return false;
    }
    SetState(TDownloaderState::Startup);
    return true;
}

bool THTTPDownloader::AskCredentials(const std::string& realm) {
    const TCredentials last{FJob.Value("Authentication.UserID"), FJob.Value("Authentication.UserPwd")};
    std::optional<TCredentials> given;
    if (const auto ask = DownloadEngine().AskCredentials) {
        CallHost("AskCredentials", [&] { given = ask(realm, last); });
    }
    if (!given) {
        Abort();
        return false;
    }
    FJob.SetFlag("UseCustomAuthentication", true);
    FJob.SetValue("Authentication.UserID", given->UserID);
    FJob.SetValue("Authentication.UserPwd", given->UserPwd);
    return true;
}

bool THTTPDownloader::CheckSuccess(const std::string& fileName) {
    if (FJob.Flag("AvoidCheckForNewLink") || !MainSettings().Flag("AggressiveCapturing")) {
        return true;
    }
    const std::string page = ReadPage(fileName);
    const auto link = IsHtmlTarget(page) ? FindNewLink(page, FJob.Value("URL"), FHead.Address) : std::nullopt;
    if (link) {
        Redirect(*link);
    }
    return !link;
}

void THTTPDownloader::Redirect(std::string_view link) {
    if (FJob.Flag("AvoidRedirection")) {
        SetState(TDownloaderState::Fail);
    } else {
        MoveTo(ResolveLink(FHead.Address, link));
    }
}
