#include "net/UnitBroker/TConnectionBroker.h"

using namespace std::chrono_literals;

TConnectionBroker::TConnectionBroker()
    : FPing("BrokerPing", [this] { Ping(); }, {.Delay = 60s, .Loop = true, .Start = true}),
      FExpiration("BrokerExpiration", [this] { Expire(); }, {.Delay = 90s}) {}

TConnectionBroker::~TConnectionBroker() {
    FailPending();
}

void TConnectionBroker::Init(TConnectionSecurity mode, std::string_view serverKey) {
    FHandshake.Begin(mode, serverKey);
    FExpiration.Start();
}

bool TConnectionBroker::HandshakeOk() const {
    return HandshakeState() == THandshakeState::Plain || HandshakeState() == THandshakeState::Session;
}

void TConnectionBroker::Pulse(bool urgentOnly) {
    const auto outliveHooks = weak_from_this().lock();
    if (!urgentOnly) {
        DispatchIncoming();
    }
    SendPackets(urgentOnly);
}

void TConnectionBroker::FailPending() {
    const auto outliveHooks = weak_from_this().lock();
    while (FOutgoing.Count() > 0) {
        Finish(TMessage(FOutgoing.Messages().front()), false);
    }
}

void TConnectionBroker::Expire() {
    const auto outliveHooks = weak_from_this().lock();
    Call(Hooks.OnExpired);
}

void TConnectionBroker::Trace(const std::exception& error) const {
    DebugLog(FLogger, {"Error: ", error.what()});
}
