#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The wire form of the broker protocol (docs/formats.md). Nothing here knows of sockets, keys or time.

/// The peer has sent what can never be understood, or more than any honest one does. The connection cannot go on.
class EBrokerProtocolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A message travels in parts of at most this size.
inline constexpr std::size_t MaxPartSize = 81920;

/// Room for a full part under the most wasteful mix of protection and escapes.
inline constexpr std::size_t MaxPacketSize = 2 * 1024 * 1024;

/// Makes 80 MiB the largest message that is received.
inline constexpr int MaxPartsPerMessage = 1024;

/// Bounds the bytes that wait to be read as frames, and again those that wait to be delivered as messages.
inline constexpr std::size_t MaxBacklogSize = 128 * 1024 * 1024;

enum class TProtection { None, Server, Session };

/// One part of one message, as it travels.
struct TPacket {
    std::string Msg;  ///< the message's name
    int Part = 0;
    int Total = 1;
    TProtection Security = TProtection::None;
    std::string Text;  ///< still protected

    bool operator==(const TPacket&) const = default;
};

std::string BuildFrame(TPacket packet);

/// Cuts the received bytes into packets, however they were divided on their way.
class TFrameReader {
public:
    void Append(std::string_view bytes);

    /// None until a whole frame is there. Frames that name no message are skipped. Raises EBrokerProtocolError.
    std::optional<TPacket> Next();

private:
    std::string_view CutFrame();

    std::string FBuffer;
    std::size_t FConsumed = 0;
    bool FOverflowed = false;
};
