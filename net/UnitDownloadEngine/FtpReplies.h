#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The last line of a reply, without its line end.
struct TFtpReply {
    int Code = 0;  ///< 0 when the line does not begin with three digits
    std::string Line;

    std::string_view Argument() const;
    bool operator==(const TFtpReply&) const = default;
};

/// Cuts what a control connection receives into replies (RFC 959, 4.2).
class TFtpReplyReader {
public:
    /// Of all replies together: a server that never stops talking would otherwise never count as silent.
    static constexpr std::size_t MaxSize = 256 * 1024;

    /// The replies that these bytes complete.
    std::vector<TFtpReply> Read(std::string_view bytes);

    /// Then no reply will come any more.
    bool IsTooLarge() const { return FReceived >= MaxSize; }

private:
    std::optional<TFtpReply> TakeLine(std::string line);

    std::string FLine;
    int FOpenCode = 0;  ///< of a reply that has more lines to come
    std::size_t FReceived = 0;
};

/// The port in "Entering Passive Mode (10,0,0,5,19,137)".
std::optional<int> ParsePassivePort(std::string_view argument);
