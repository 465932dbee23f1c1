#include "net/UnitDownloadEngine/HttpRequests.h"

#include "core/UnitEncode/Base64.h"
#include "core/UnitEncode/Hex.h"
#include "core/UnitUtils/Strings.h"
#include "net/UnitDownloadEngine/EDownloadError.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "platform/system/Random.h"

namespace {

void AddLine(std::string& text, std::string_view line = {}) {
    if (HasControlCharacter(line)) {
        throw EDownloadError("Invalid character in the request");
    }
    text.append(line) += "\r\n";
}

void AddRequestLine(std::string& header, const std::string& method, std::string_view target) {
    AddLine(header, method + " " + ReplaceAll(target, " ", "%20") + " HTTP/1.0");
}

/// A range with an end in a content of unknown length is a "LimitSize", which is asked for whatever the head said.
void AddRangeLine(std::string& header, const THeadInformation& head, const TRange& range) {
    if (head.AcceptRanges || (head.ContentLength == 0 && range.End)) {
        const std::string end = range.End ? std::to_string(*range.End) : "";
        AddLine(header, "Range: bytes=" + std::to_string(range.Position) + "-" + end);
    }
}

std::string MultipartBody(const TFormFields& fields, const std::string& boundary) {
    std::string body;
    for (const auto& [name, value] : fields) {
        AddLine(body, "--" + boundary);
        AddLine(body, "Content-Type: application/octet-stream");
        AddLine(body, "Content-Transfer-Encoding: binary");
        AddLine(body, "Content-Disposition: form-data; name=\"" + name + "\"");
        AddLine(body);
        body += value;
        AddLine(body);
    }
    AddLine(body, "--" + boundary + "--");
    return body;
}

void AddContent(THttpRequestText& request, const TJobItem& job, std::string_view method) {
    std::string type = job.Value("PostContentType");
    if (method == "POST" && job.MultipartFields) {
        const std::string boundary = NewMultipartBoundary();
        type = "multipart/form-data, boundary=\"" + boundary + "\"";
        request.Body = MultipartBody(*job.MultipartFields, boundary);
    } else {
        request.Body = HexToBytes(job.Value("PostContent"));
    }
    if (!type.empty()) {
        AddLine(request.Header, "Content-Length: " + std::to_string(request.Body.size()));
        AddLine(request.Header, "Content-Type: " + type);
    }
}

}  // namespace

THttpRequestText BuildHttpRequest(const TJobItem& job, const THeadInformation& head,
                                  const std::optional<TRange>& range) {
    const std::string method = range ? job.Value("Method", "GET") : "HEAD";
    THttpRequestText request;
    AddRequestLine(request.Header, method, head.ProxyEnabled ? head.Location : "/" + head.Address.HostFile);
    AddLine(request.Header, "User-Agent: " + DownloadEngine().Agent);
    if (const std::string referer = job.Value("Referer"); !referer.empty()) {
        AddLine(request.Header, "Referer: " + referer);
    }
    AddLine(request.Header, "Host: " + head.Address.HostName);
    if (head.Address.Credentials) {
        AddLine(request.Header, "Authorization: Basic " + BasicCredentials(*head.Address.Credentials));
    }
    if (range) {
        AddRangeLine(request.Header, head, *range);
    }
    AddContent(request, job, method);
    AddLine(request.Header);
    return request;
}

THttpRequestText BuildProxyFtpRequest(const THeadInformation& head, const std::optional<TRange>& range) {
    THttpRequestText request;
    AddRequestLine(request.Header, range ? "GET" : "HEAD", head.Location);
    AddLine(request.Header, "Host: " + head.Address.HostName + ":21");
    if (range) {
        AddLine(request.Header, "Proxy-Connection: Keep-Alive");
        AddRangeLine(request.Header, head, *range);
    }
    AddLine(request.Header);
    return request;
}

std::string BasicCredentials(const TCredentials& credentials) {
    return EncodeBase64(credentials.UserID + ":" + credentials.UserPwd);
}

std::string NewMultipartBoundary() {
    std::string letters;
    while (letters.size() < 18) {
        letters += static_cast<char>((letters.size() % 2 == 0 ? 'A' : 'a') + RandomBelow(26));
    }
    return "927AbC" + letters + "KdN036";
}
