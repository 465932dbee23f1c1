#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/UnitTaskCenter/TTask.h"
#include "core/UnitTree/TTree.h"
#include "net/TClientSocket.h"
#include "net/TLifeSign.h"
#include "net/UnitBroker/States.h"

class TConnectionBroker;
class TConnectionMessage;

struct TSendOptions {
    bool Persistent = false;  ///< stays in the outbox after a failure, and goes out again
    bool Secure = false;      ///< is enciphered for the service even on a plain connection, if that has sent its keys
    bool Urgent = false;
};

/// A connection to a broker service, with an outbox that outlasts it.
///
/// Failures are never raised: they end in the state `Disconnected`. The handler of any event may call the client, or
/// free it.
class TConnectionClient : public TTree {
public:
    TConnectionClient();
    ~TConnectionClient() override;

    /// Counts from the next `Connect`.
    TConnectionSecurity Security = TConnectionSecurity::Auto;

    std::function<void(TConnectionClient& sender, TConnectionState oldState)> OnStateChange;

    /// Answers whether the message is accepted. Without a handler, all are refused.
    std::function<bool(TConnectionClient& sender, const std::string& text)> OnMessage;

    /// A message that has an id was accepted, or it was refused or lost. One that is kept will be sent again.
    std::function<void(TConnectionClient& sender, const std::string& id, bool& keep, bool success)> OnDelivery;

    /// Ends an earlier connection first. With a key, which is base64, only a service of that identity gets a session.
    /// False when there is no connecting to that host and port.
    bool Connect(const std::string& host, int port, std::string_view key);
    void Disconnect() { SetState(TConnectionState::Disconnected); }

    /// Puts a message into the outbox. One without an id is sent once, and forgotten.
    void Send(std::string id, std::string text, const TSendOptions& options = {});

    /// While paused, messages are neither sent nor delivered.
    void SetPaused(bool paused);
    bool Paused() const { return FPaused; }

    TConnectionState State() const { return FState; }
    std::optional<TSocketError> ErrorCode() const { return FErrorCode; }

private:
    struct TOutboxEntry {
        std::string Name;  ///< unique, which the caller's id need not be
        std::string ID;
        std::string Text;
        TSendOptions Options;
        bool Sent = false;
    };

    /// False when the client has not survived the event. The same goes for `MessageDelivered` and `FailEntries`.
    bool SetState(TConnectionState state);

    bool IsOnline() const;
    void Pulse();
    void Exchange();
    void BindSocket();
    void BindBroker();
    void SocketConnected();
    void SocketEnded();
    void HandshakeDone();
    bool Transmit(std::string_view frame);
    bool Deliver(const TConnectionMessage& message);
    void FreeSocket();

    // Outbox.cpp
    void FlushOutbox();
    void Acknowledged(const TConnectionMessage& message, bool success);
    bool MessageDelivered(const std::string& name, bool success);
    void FailOutbox();
    bool FailEntries(bool onlySent);

    TClientSocket FSocket;
    std::shared_ptr<TConnectionBroker> FBroker;
    std::vector<TOutboxEntry> FOutbox;
    bool FCleared = false;  ///< the outbox has been reported since it was last flushed
    TConnectionState FState = TConnectionState::Initializing;
    bool FPaused = false;
    std::optional<TSocketError> FErrorCode;
    TTask FPulse;
    TLifeSign FLife;
};
