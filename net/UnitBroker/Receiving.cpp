#include "core/UnitUtils/Strings.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "net/UnitBroker/Reassembly.h"
#include "net/UnitBroker/TConnectionBroker.h"

using enum THandshakeState;

void TConnectionBroker::Receive(std::string_view bytes) {
    FExpiration.Start();
    FReader.Append(bytes);
    CountBrokerStat(&FStatistics, TBrokerCounter::BytesReceived, std::ssize(bytes));
}

/// What was whole before a breach of the protocol still counts, as it would had it come a pulse earlier.
void TConnectionBroker::DispatchIncoming() {
    if (FBroken) {
        return;
    }
    FBroken = !ParseFrames();
    DeliverMessages();
    if (FBroken) {
        Call(Hooks.OnProtocolError);
    }
}

/// False on a breach of the protocol.
bool TConnectionBroker::ParseFrames() {
    try {
        while (AcceptNextPacket()) {
        }
        return true;
    } catch (const EBrokerProtocolError& error) {
        Trace(error);
        return false;
    }
}

/// False when there is none yet.
bool TConnectionBroker::AcceptNextPacket() {
    std::optional<TPacket> packet = FReader.Next();
    if (!packet) {
        return false;
    }
    if (std::optional<std::string> plain = FHandshake.Unprotect(packet->Text, packet->Security)) {
        packet->Text = std::move(*plain);
        Reassemble(std::move(*packet), FIncoming, FStatistics);
    } else {
        Acknowledge(packet->Msg, false);
    }
    return true;
}

void TConnectionBroker::DeliverMessages() {
    while (const TMessage message = Paused ? nullptr : FIncoming.NextByPriority(TMessageState::Complete)) {
        message->JoinParts();
        message->ClearParts();
        message->State = TMessageState::Done;
        if (!Offer(*message)) {
            message->State = TMessageState::Complete;
            message->Priority = UntakenPriority;
            return;
        }
        FIncoming.Remove(message);
    }
}

/// False when the message has to wait.
///
/// Within a session the service enciphers all that it sends, and anyone on the way can write a plain packet. That is
/// judged on delivery, so that one which came before the handshake ended is refused too.
bool TConnectionBroker::Offer(const TConnectionMessage& message) {
    const std::string& text = message.Text;
    if (HandshakeState() == Session && message.HasPlainPart) {
        Acknowledge(message.Name, false);
    } else if (StartsWithText(text, "<ack ")) {
        TakeAcknowledgement(text, true);
    } else if (StartsWithText(text, "<ackfail ")) {
        TakeAcknowledgement(text, false);
    } else if (HandshakeState() == AwaitingWelcome && StartsWithText(text, "<welcome")) {
        TakeWelcome(text);
    } else if (!text.empty() && text != PingText) {
        return TakeUserMessage(message);
    }
    return true;
}

void TConnectionBroker::TakeAcknowledgement(std::string_view text, bool accepted) {
    TXmlDoc acknowledgement;
    acknowledgement.TryLoadFromString(text);
    const TMessage message = FOutgoing.FindMessage(acknowledgement.PeekAttributeText("Msg"));
    if (!message) {
        return;
    }
    Finish(message, accepted);
    // A handshake that has failed stays so: else the peer could turn our refusal into a plain connection by accepting
    // it.
    if (message->CallerId == StartSessionId && HandshakeState() == AwaitingWelcome) {
        FHandshake.Conclude(accepted);
        Call(Hooks.OnHandshakeDone);
    }
}

/// A refusal is sent before it is reported, as the owner will hang up.
void TConnectionBroker::TakeWelcome(std::string_view text) {
    Enqueue(std::string(StartSessionId), FHandshake.AnswerWelcome(text), TBrokerMessageKind::Acknowledged,
            TMessageClass::Control);
    if (HandshakeState() == Failed) {
        Call(Hooks.OnHandshakeDone);
    }
}

bool TConnectionBroker::TakeUserMessage(const TConnectionMessage& message) {
    if (HandshakeState() == Failed) {
        Acknowledge(message.Name, false);
        return true;
    }
    if (HandshakeState() == AwaitingWelcome || !Hooks.OnMessage) {
        return false;
    }
    Acknowledge(message.Name, Call(Hooks.OnMessage, message));
    return true;
}
