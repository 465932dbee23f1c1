#include "net/UnitDownloadEngine/FtpReplies.h"

#include <algorithm>
#include <utility>

#include "core/UnitUtils/Strings.h"

namespace {

int CodeOf(std::string_view line) {
    const int code = ParseInteger(line.substr(0, 3)).value_or(0);
    return code >= 100 ? code : 0;
}

}  // namespace

std::string_view TFtpReply::Argument() const {
    return std::string_view(Line).substr(std::min<std::size_t>(4, Line.size()));
}

std::vector<TFtpReply> TFtpReplyReader::Read(std::string_view bytes) {
    bytes = bytes.substr(0, MaxSize - FReceived);
    FReceived += bytes.size();
    std::vector<TFtpReply> replies;
    while (bytes.find('\n') != std::string_view::npos) {
        FLine += CutToken(bytes, "\n");
        if (std::optional<TFtpReply> reply = TakeLine(std::exchange(FLine, {}))) {
            replies.push_back(std::move(*reply));
        }
    }
    FLine += bytes;
    return replies;
}

std::optional<TFtpReply> TFtpReplyReader::TakeLine(std::string line) {
    if (line.ends_with('\r')) {
        line.pop_back();
    }
    const int code = CodeOf(line);
    if (line.empty() || line.starts_with(' ') || (FOpenCode != 0 && code != FOpenCode)) {
        return std::nullopt;
    }
    if (line.size() > 3 && line[3] == '-') {
        FOpenCode = code;
        return std::nullopt;
    }
    FOpenCode = 0;
    return TFtpReply{code, std::move(line)};
}

std::optional<int> ParsePassivePort(std::string_view argument) {
    CutToken(argument, "(");
    std::vector<int> bytes;
    for (const std::string_view number : SplitList(CutToken(argument, ")"), ",")) {
        bytes.push_back(ParseInteger(Trim(number)).value_or(-1));
    }
    if (bytes.size() != 6 || std::ranges::any_of(bytes, [](int byte) { return byte < 0 || byte > 255; })) {
        return std::nullopt;
    }
    return bytes[4] * 256 + bytes[5];
}
