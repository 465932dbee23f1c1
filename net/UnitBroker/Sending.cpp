#include "core/UnitXmlDoc/TXmlDoc.h"
#include "net/UnitBroker/TConnectionBroker.h"

using enum TBrokerCounter;

void TConnectionBroker::Send(std::string callerId, std::string text, bool urgent, bool secure) {
    const TMessageClass ifNotSecure = urgent ? TMessageClass::Urgent : TMessageClass::Normal;
    Enqueue(std::move(callerId), std::move(text), TBrokerMessageKind::Acknowledged,
            secure ? TMessageClass::Secure : ifNotSecure);
}

void TConnectionBroker::Enqueue(std::string callerId, std::string text, TBrokerMessageKind kind,
                                TMessageClass messageClass) {
    TConnectionMessage& message = *FOutgoing.NewMessage();
    message.CallerId = std::move(callerId);
    message.Text = std::move(text);
    message.Kind = kind;
    message.Split();
    message.SetClass(messageClass);
    message.State = TMessageState::Queued;
    CountBrokerStat(&FStatistics, PartsToSend, message.Total);
    CountBrokerStat(&FStatistics, PayloadBytesToSend, std::ssize(message.Text));
    if (message.Priority <= UrgentPriority) {
        Pulse(true);
    }
}

void TConnectionBroker::Ping() {
    if (HandshakeState() != THandshakeState::AwaitingWelcome) {
        Enqueue("Broker::Ping", std::string(PingText), TBrokerMessageKind::Control, TMessageClass::Control);
    }
}

void TConnectionBroker::Acknowledge(const std::string& name, bool accepted) {
    TXmlDoc answer(accepted ? "Ack" : "AckFail");
    answer.SetAttributeText("Msg", name);
    Enqueue("Broker::Ack", answer.SaveToString(), TBrokerMessageKind::Control, TMessageClass::Control);
}

/// Sends at most one part, so that a long message never stands in the way of a more pressing one.
void TConnectionBroker::SendPackets(bool urgentOnly) {
    while (const TMessage message = Hooks.Send ? FOutgoing.NextByPriority(TMessageState::Queued) : nullptr) {
        if (HandshakeState() == THandshakeState::Failed && message->Priority > ControlPriority) {
            Finish(message, false);
        } else if (!MaySend(message->Priority, urgentOnly) || Advance(message)) {
            return;
        }
    }
}

bool TConnectionBroker::MaySend(int priority, bool urgentOnly) const {
    if (priority == ControlPriority) {
        return true;
    }
    return HandshakeState() != THandshakeState::AwaitingWelcome && !Paused &&
           (!urgentOnly || priority <= UrgentPriority);
}

/// Offers the message's next part to the socket. False when the message has left the queue instead.
bool TConnectionBroker::Advance(const TMessage& message) {
    TConnectionMessagePacket* part = message->FindPacketByFlag(false);
    if (part && EnsureFrame(*message, *part)) {
        Transmit(*part);
        return true;
    }
    if (part) {
        Finish(message, false);
    } else if (message->Kind == TBrokerMessageKind::Control) {
        FOutgoing.Remove(message);
    } else {
        message->State = TMessageState::Complete;
    }
    return false;
}

/// False when the part cannot be protected.
bool TConnectionBroker::EnsureFrame(const TConnectionMessage& message, TConnectionMessagePacket& part) const {
    if (!part.Frame.empty()) {
        return true;
    }
    const TProtection protection = FHandshake.ProtectionFor(message.Priority == SecurePriority);
    std::optional<std::string> text = FHandshake.Protect(part.Text, protection);
    if (text) {
        part.Frame = BuildFrame({message.Name, part.Number, message.Total, protection, std::move(*text)});
    }
    return text.has_value();
}

void TConnectionBroker::Transmit(TConnectionMessagePacket& part) {
    if (!Call(Hooks.Send, part.Frame)) {
        return;
    }
    const std::string frame = std::exchange(part.Frame, {});
    part.Flag = true;
    FPing.Start();
    CountBrokerStat(&FStatistics, BytesSent, std::ssize(frame));
    CountBrokerStat(&FStatistics, PartsSent, 1);
    CountBrokerStat(&FStatistics, PartsToSend, -1);
    CountBrokerStat(&FStatistics, PayloadBytesToSend, -std::ssize(part.Text));
}

void TConnectionBroker::Finish(const TMessage& message, bool success) {
    FOutgoing.Remove(message);
    message->State = TMessageState::Done;
    message->ClearParts();
    Call(success ? Hooks.OnAck : Hooks.OnAckFail, *message);
}
