#include "net/UnitDownloadEngine/THttpHeader.h"

#include <algorithm>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <utility>

#include "core/TCharSet.h"
#include "core/UnitUtils/Strings.h"

namespace {

constexpr std::string_view HeaderEnd = "\r\n\r\n";

/// Digits alone, and so few that adding two such numbers cannot overflow.
std::optional<std::int64_t> ParseCount(std::string_view text) {
    const bool isCount = text.size() <= 18 && std::ranges::all_of(text, [](char c) { return Digits.Contains(c); });
    return isCount ? ParseInt64(text) : std::nullopt;
}

/// "bytes 100-199/1000", or "bytes 100-199/*" (RFC 9110, 14.4).
std::optional<THttpBody> ParseContentRange(std::string_view text) {
    const std::string_view unit = CutToken(text, " ");
    const std::optional<std::int64_t> first = ParseCount(CutToken(text, "-"));
    const std::optional<std::int64_t> last = ParseCount(CutToken(text, "/"));
    const std::optional<std::int64_t> total = ParseCount(text);
    if (!SameText(unit, "bytes") || !first || !last || *last < *first || (total ? *total <= *last : text != "*")) {
        return std::nullopt;
    }
    return THttpBody{*first, *last - *first + 1, total, total == *last + 1};
}

}  // namespace

std::string_view THttpHeader::StatusLine() const {
    return Trim(std::string_view(FText).substr(0, FText.find('\n')));
}

int THttpHeader::StatusCode() const {
    std::string_view line = StatusLine();
    const bool isHttp = StartsWithText(CutToken(line, " "), "HTTP/");
    const std::string_view code = CutToken(line, " ");
    return isHttp && code.size() == 3 ? static_cast<int>(ParseCount(code).value_or(0)) : 0;
}

std::vector<std::string_view> THttpHeader::Fields(std::string_view name) const {
    std::vector<std::string_view> values;
    for (std::string_view line : SplitList(FText, "\n")) {
        if (SameText(CutToken(line, ":"), name)) {
            values.push_back(Trim(line));
        }
    }
    return values;
}

std::string_view THttpHeader::Field(std::string_view name) const {
    const std::vector<std::string_view> values = Fields(name);
    return values.empty() ? std::string_view() : values.front();
}

std::optional<std::int64_t> THttpHeader::ContentLength() const {
    const std::vector<std::string_view> values = Fields("Content-Length");
    const bool agree = std::ranges::adjacent_find(values, std::not_equal_to()) == values.end();
    return agree && !values.empty() ? ParseCount(values.front()) : std::nullopt;
}

/// No transfer coding may be used towards an HTTP/1.0 client (RFC 9112, 6.1); its framing would end up in the file.
std::optional<THttpBody> THttpHeader::Body() const {
    const std::optional<std::int64_t> length = ContentLength();
    const auto isCoding = [](std::string_view coding) { return !SameText(coding, "identity"); };
    if ((!length && !Fields("Content-Length").empty()) || std::ranges::any_of(Fields("Transfer-Encoding"), isCoding)) {
        return std::nullopt;
    }
    if (StatusCode() != 206 && Field("Content-Range").empty()) {
        return THttpBody{.Length = length, .Total = length};
    }
    const std::optional<THttpBody> part = ParseContentRange(Field("Content-Range"));
    return part && (!length || length == part->Length) ? part : std::nullopt;
}

std::optional<std::string> THttpHeader::BasicRealm() const {
    for (std::string_view challenge : Fields("WWW-Authenticate")) {
        if (SameText(CutToken(challenge, "="), "Basic realm") && !challenge.empty()) {
            return std::string(challenge);
        }
    }
    return std::nullopt;
}

std::optional<THttpHeader> THttpHeaderReader::Read(std::string_view& bytes) {
    const std::size_t known = FBuffer.size();
    FBuffer += bytes.substr(0, MaxSize - known);
    const std::size_t end = FBuffer.find(HeaderEnd, known - std::min(known, HeaderEnd.size() - 1));
    if (end == std::string::npos) {
        bytes = {};
        return std::nullopt;
    }
    bytes.remove_prefix(end + HeaderEnd.size() - known);
    FBuffer.resize(end);
    return THttpHeader(std::exchange(FBuffer, {}));
}

std::optional<std::chrono::sys_seconds> ParseHttpDate(std::string_view text) {
    for (const char* form : {"%a, %d %b %Y %T GMT", "%A, %d-%b-%y %T GMT", "%a %b %e %T %Y"}) {
        std::istringstream stream{std::string(text)};
        stream.imbue(std::locale::classic());
        if (std::tm fields{}; stream >> std::get_time(&fields, form) && fields.tm_year != 0) {
            return std::chrono::sys_seconds(std::chrono::seconds(timegm(&fields)));
        }
    }
    return std::nullopt;
}
