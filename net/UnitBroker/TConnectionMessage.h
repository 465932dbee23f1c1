#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class TBrokerMessageKind {
    Control = 0,       ///< ends when all its parts are sent
    Acknowledged = 1,  ///< waits for the peer's answer
};

enum class TMessageClass { Control = 0, Urgent = 1, Secure = 2, Normal = 3 };

enum class TMessageState {
    New = 0,
    Queued = 1,
    Complete = 2,  ///< all parts have arrived; or all are sent, and the acknowledgement is awaited
    Done = 3,
};

// A lower number goes first. Normal messages lie between SecurePriority and IncompletePriority, the short before the
// long.
inline constexpr int ControlPriority = 1;
inline constexpr int UrgentPriority = 10;
inline constexpr int SecurePriority = 20;
inline constexpr int IncompletePriority = 100;
inline constexpr int UntakenPriority = 1000;

/// One part of a message.
class TConnectionMessagePacket {
public:
    explicit TConnectionMessagePacket(int number);
    TConnectionMessagePacket(const TConnectionMessagePacket&) = delete;
    TConnectionMessagePacket& operator=(const TConnectionMessagePacket&) = delete;
    ~TConnectionMessagePacket();

    const int Number;
    bool Flag = false;  ///< it has been sent, or received
    std::string Text;
    std::string Frame;  ///< kept from a send that failed, for the next attempt
};

/// A message of either direction, with the parts in which it travels.
class TConnectionMessage {
public:
    explicit TConnectionMessage(std::string name);
    TConnectionMessage(const TConnectionMessage&) = delete;
    TConnectionMessage& operator=(const TConnectionMessage&) = delete;
    ~TConnectionMessage();

    std::string Name;      ///< by which the peer knows it
    std::string CallerId;  ///< by which its sender does
    std::string Text;
    TBrokerMessageKind Kind = TBrokerMessageKind::Acknowledged;
    TMessageState State = TMessageState::New;
    int Priority = IncompletePriority;
    int Total = 0;                 ///< the number of parts that make it whole
    std::size_t ReceivedSize = 0;  ///< the bytes that the peer has made it hold
    bool HasPlainPart = false;     ///< one of its parts has come without protection

    /// Cuts the text into parts, numbered from 1. An empty text has none.
    void Split();

    /// Makes the text from the parts, in the order of their numbers. A message that is joined already stays as it is.
    void JoinParts();

    void ClearParts();

    /// Sets the priority. That of a normal message depends on its caller id and total, so set those first.
    void SetClass(TMessageClass messageClass);

    TConnectionMessagePacket& NewPacket(int number);
    int PacketCount() const { return static_cast<int>(FPackets.size()); }
    TConnectionMessagePacket& Packets(int index) const { return *FPackets.at(index); }
    TConnectionMessagePacket* FindPacket(int number) const;
    TConnectionMessagePacket* FindPacketByFlag(bool flag) const;

private:
    std::vector<std::unique_ptr<TConnectionMessagePacket>> FPackets;
};

/// True for a message that the protocol engine sends on its own account.
inline bool IsBrokerControlMessage(const TConnectionMessage& message) {
    return message.CallerId.starts_with("Broker::");
}
