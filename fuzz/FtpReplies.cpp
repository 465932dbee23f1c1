#include "net/UnitDownloadEngine/FtpReplies.h"

#include <algorithm>

#include "fuzz/Fuzz.h"

void Fuzz(std::string_view input) {
    const std::vector<TFtpReply> replies = TFtpReplyReader().Read(input);
    for (const TFtpReply& reply : replies) {
        Require(reply.Code == 0 || (reply.Code >= 100 && reply.Line.starts_with(std::to_string(reply.Code))));
        const std::optional<int> port = ParsePassivePort(reply.Argument());
        Require(!port || (*port >= 0 && *port <= 65535));
    }

    // However the bytes are cut into pieces, they are the same replies.
    TFtpReplyReader reader;
    std::vector<TFtpReply> again;
    for (std::size_t start = 0, size = input.size() % 7 + 1; start < input.size(); start += size) {
        std::ranges::move(reader.Read(input.substr(start, size)), std::back_inserter(again));
    }
    Require(again == replies);
}
