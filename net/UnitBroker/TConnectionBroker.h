#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/UnitTaskCenter/TTask.h"
#include "net/UnitBroker/Frames.h"
#include "net/UnitBroker/TConnectionBox.h"
#include "net/UnitBroker/TConnectionCenter.h"
#include "net/UnitBroker/THandshake.h"

/// How a protocol engine reaches its owner. What a hook raises is traced, and counts as the answer false.
struct TBrokerHooks {
    /// Answers whether the frame was taken; one that was not is offered again. It must not call the engine.
    std::function<bool(std::string_view frame)> Send;

    std::function<void(const TConnectionMessage& sent)> OnAck;
    std::function<void(const TConnectionMessage& sent)> OnAckFail;

    /// Answers whether the peer gets "Ack" or "AckFail". Without this hook, messages wait.
    std::function<bool(const TConnectionMessage& received)> OnMessage;

    std::function<void()> OnHandshakeDone;

    // After either of these the connection is of no more use.
    std::function<void()> OnExpired;
    std::function<void()> OnProtocolError;
};

/// The client's side of the broker protocol (docs/formats.md) for one connection, without the socket: bytes come in
/// through `Receive` and leave through a hook.
///
/// An owner that holds the engine in a `std::shared_ptr` may clear the hooks and let go of it from within any of them.
class TConnectionBroker : public std::enable_shared_from_this<TConnectionBroker> {
public:
    TConnectionBroker();
    ~TConnectionBroker();

    TBrokerHooks Hooks;

    /// Holds back all but the control messages, and delivers nothing.
    bool Paused = false;

    /// Awaits the welcome. The service has 90 seconds from now, and from each time that it is heard, to be heard again.
    void Init(TConnectionSecurity mode, std::string_view serverKey);

    THandshakeState HandshakeState() const { return FHandshake.State(); }
    bool HandshakeOk() const;
    const TBrokerStatistics& Statistics() const { return FStatistics; }

    /// Only stores the bytes, for the next pulse.
    void Receive(std::string_view bytes);

    /// Queues a message, which ends in `OnAck` or `OnAckFail`.
    void Send(std::string callerId, std::string text, bool urgent, bool secure);

    /// Delivers what has arrived, and sends one part. With `urgentOnly` it only sends, and only what is urgent.
    void Pulse(bool urgentOnly);

    /// Ends every outgoing message with `OnAckFail`.
    void FailPending();

private:
    using TMessage = TConnectionBox::TMessage;

    void Expire();

    // Sending.cpp
    void Enqueue(std::string callerId, std::string text, TBrokerMessageKind kind, TMessageClass messageClass);
    void Ping();
    void Acknowledge(const std::string& name, bool accepted);
    void SendPackets(bool urgentOnly);
    bool MaySend(int priority, bool urgentOnly) const;
    bool Advance(const TMessage& message);
    bool EnsureFrame(const TConnectionMessage& message, TConnectionMessagePacket& part) const;
    void Transmit(TConnectionMessagePacket& part);
    void Finish(const TMessage& message, bool success);

    // Receiving.cpp
    void DispatchIncoming();
    bool ParseFrames();
    bool AcceptNextPacket();
    void DeliverMessages();
    bool Offer(const TConnectionMessage& message);
    void TakeAcknowledgement(std::string_view text, bool accepted);
    void TakeWelcome(std::string_view text);
    bool TakeUserMessage(const TConnectionMessage& message);

    /// Calls a copy of the hook, which may so clear itself.
    template <class TResult, class... TArguments>
    TResult Call(const std::function<TResult(TArguments...)>& hook, std::type_identity_t<TArguments>... arguments) {
        try {
            return hook ? std::function(hook)(arguments...) : TResult();
        } catch (const std::exception& error) {
            Trace(error);
            return TResult();
        }
    }

    /// The trace never gets the text of a message, as that of "StartSession" holds the session key.
    void Trace(const std::exception& error) const;

    static constexpr std::string_view PingText = "<ping/>";
    static constexpr std::string_view StartSessionId = "Broker::StartSession";

    TBrokerStatistics FStatistics;
    TConnectionBox FOutgoing;
    TConnectionBox FIncoming;
    TFrameReader FReader;
    bool FBroken = false;
    THandshake FHandshake;
    TLogger FLogger;
    TTask FPing;
    TTask FExpiration;
};
