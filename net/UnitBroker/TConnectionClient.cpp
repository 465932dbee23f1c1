#include "net/UnitBroker/TConnectionClient.h"

#include "net/UnitBroker/TConnectionBroker.h"

using namespace std::chrono_literals;
using enum TConnectionState;

TConnectionClient::TConnectionClient()
    : FPulse("ConnectionClientPulse", [this] { Pulse(); }, {.Delay = 5ms, .Loop = true, .Start = true}) {
    BindSocket();
    SetState(Disconnected);
}

TConnectionClient::~TConnectionClient() {
    SetState(Terminating);
    FreeSocket();
}

bool TConnectionClient::Connect(const std::string& host, int port, std::string_view key) {
    // What the earlier connection took along is lost with it, also when no pulse has come to say so.
    if (!SetState(Disconnected) || !FailEntries(true)) {
        return false;
    }
    FreeSocket();
    FBroker = std::make_shared<TConnectionBroker>();
    FBroker->Paused = FPaused;
    BindBroker();
    FBroker->Init(Security, key);
    FErrorCode.reset();
    const bool opened = FSocket.Open(host, port);
    if (SetState(Connecting) && !opened) {
        Disconnect();
    }
    return opened;
}

/// Pausing waits for the end of the handshake, which it would stall.
void TConnectionClient::SetPaused(bool paused) {
    FPaused = paused;
    if (FBroker && (FState == Connected || !paused)) {
        FBroker->Paused = paused;
    }
}

bool TConnectionClient::SetState(TConnectionState state) {
    if (FState == Terminating || FState == state) {
        return true;
    }
    const TConnectionState oldState = std::exchange(FState, state);
    return state == Terminating || FLife.Fire(OnStateChange, *this, oldState);
}

bool TConnectionClient::IsOnline() const {
    return FState == Handshaking || FState == Connected;
}

void TConnectionClient::Pulse() {
    if (FState == Disconnected) {
        FreeSocket();
        FailOutbox();
    } else if (IsOnline()) {
        Exchange();
    }
}

/// A service may hang up right behind its last message, which is therefore delivered before we follow suit.
void TConnectionClient::Exchange() {
    const std::shared_ptr<TConnectionBroker> broker = FBroker;
    const std::weak_ptr<void> life = FLife.Watch();
    FlushOutbox();
    broker->Pulse(false);
    if (!life.expired() && IsOnline() && !FSocket.IsActive()) {
        Disconnect();
    }
}

void TConnectionClient::BindSocket() {
    FSocket.OnConnect = [this] { SocketConnected(); };
    FSocket.OnRead = [this](std::string_view bytes) {
        if (IsOnline()) {
            FBroker->Receive(bytes);
        }
    };
    FSocket.OnDisconnect = [this] { SocketEnded(); };
    FSocket.OnError = [this](TSocketError error) {
        FErrorCode = error;
        SocketEnded();
    };
}

void TConnectionClient::BindBroker() {
    TBrokerHooks& hooks = FBroker->Hooks;
    hooks.Send = [this](std::string_view frame) { return Transmit(frame); };
    hooks.OnAck = [this](const TConnectionMessage& message) { Acknowledged(message, true); };
    hooks.OnAckFail = [this](const TConnectionMessage& message) { Acknowledged(message, false); };
    hooks.OnMessage = [this](const TConnectionMessage& message) { return Deliver(message); };
    hooks.OnHandshakeDone = [this] { HandshakeDone(); };
    hooks.OnExpired = hooks.OnProtocolError = [this] { Disconnect(); };
}

/// Without the crypto library a secure handshake has failed before it begins.
void TConnectionClient::SocketConnected() {
    if (FState == Connecting && SetState(Handshaking) && FBroker->HandshakeState() == THandshakeState::Failed) {
        HandshakeDone();
    }
}

/// Once online, the next pulse notices: see Exchange().
void TConnectionClient::SocketEnded() {
    if (!IsOnline()) {
        Disconnect();
    }
}

void TConnectionClient::HandshakeDone() {
    if (FState != Handshaking) {
        return;
    }
    if (FBroker->HandshakeOk()) {
        FBroker->Paused = FPaused;
        SetState(Connected);
    } else if (SetState(HandshakeFailed) && FState == HandshakeFailed) {
        Disconnect();
    }
}

bool TConnectionClient::Transmit(std::string_view frame) {
    if (!IsOnline() || !FSocket.IsActive()) {
        return false;
    }
    FSocket.Send(frame);
    return true;
}

/// A handler that has disconnected hears no more, whatever else came in the same pulse.
bool TConnectionClient::Deliver(const TConnectionMessage& message) {
    const auto handler = OnMessage;
    return FState == Connected && handler && handler(*this, message.Text);
}

/// The engine may be in the middle of its pulse, which it then finishes unheard.
void TConnectionClient::FreeSocket() {
    FSocket.Close();
    if (FBroker) {
        FBroker->Hooks = {};
        FBroker.reset();
    }
}
