#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "net/TLifeSign.h"
#include "platform/system/TFileHandle.h"

class QTcpSocket;

/// How long a client waits for a peer that has promised an answer.
inline constexpr std::chrono::seconds SilenceLimit{60};

/// How long a short answer may take in all. A peer that sends a byte now and then is never silent.
inline constexpr std::chrono::minutes ShortAnswerLimit{5};

/// The numbers are those of QAbstractSocket::SocketError, whose other values occur too.
enum class TSocketError { Refused = 0, Reset = 1, HostNotFound = 2, Timeout = 5 };

/// A TCP connection that never blocks.
///
/// Events come from the event loop, never from within a call, and their handlers may close, reopen or destroy the
/// socket. A connection that is not closed from this side ends in exactly one of `OnDisconnect` and `OnError`.
class TClientSocket {
public:
    TClientSocket() = default;
    ~TClientSocket() { Close(); }

    std::function<void()> OnConnect;

    /// At most 51200 bytes at a time.
    std::function<void(std::string_view bytes)> OnRead;

    /// The peer has closed in good order, and all that it sent has been read.
    std::function<void()> OnDisconnect;

    std::function<void(TSocketError error)> OnError;

    /// Closes an earlier connection first. A placeholder host or an impossible port fails without a name look-up.
    /// The answer is false then, and `OnError` follows all the same.
    bool Open(const std::string& host, int port);

    /// For an open socket; what it cannot send at once, it keeps.
    void Send(std::string_view bytes);

    /// Ends the connection without an event.
    void Close();

    bool IsActive() const { return FSocket != nullptr; }

    /// True when the socket is open, and nothing has come or gone for `SilenceLimit`.
    bool IsSilent() const;

    /// The numeric address of the other end; empty without a connection.
    std::string PeerAddress() const;

    /// The system's options of the connection, as one line of text.
    std::string DescribeOptions() const;
    int ReceiveBufferSize() const;
    void SetReceiveBufferSize(int size);

private:
    void BindEvents();
    void Later(std::function<void()> work);
    void Connected();
    bool ReadAll();
    void Ended(TSocketError error);
    bool WasReset() const;

    QTcpSocket* FSocket = nullptr;  ///< of this connection alone; the event loop deletes it afterwards
    TFileHandle FDescriptor;        ///< see WasReset()
    std::uint32_t FLastActivity = 0;
    TLifeSign FLife;
};
