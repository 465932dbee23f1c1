#include "net/UnitBroker/Reassembly.h"

using enum TBrokerCounter;

namespace {

TConnectionMessage& MessageOf(const TPacket& packet, TConnectionBox& incoming, TBrokerStatistics& statistics) {
    if (const auto known = incoming.FindMessage(packet.Msg)) {
        return *known;
    }
    TConnectionMessage& message = *incoming.NewMessage();
    message.Name = packet.Msg;
    message.Total = packet.Total;
    CountBrokerStat(&statistics, PartsExpected, packet.Total);
    return message;
}

TConnectionMessagePacket& PartOf(TConnectionMessage& message, int number, TBrokerStatistics& statistics) {
    if (TConnectionMessagePacket* known = message.FindPacket(number)) {
        return *known;
    }
    if (number > message.Total || message.PacketCount() == message.Total) {
        throw EBrokerProtocolError("A message has more parts than it announced.");
    }
    CountBrokerStat(&statistics, PartsExpected, -1);
    return message.NewPacket(number);
}

void CheckBacklog(const TConnectionBox& incoming) {
    int incomplete = 0;
    std::size_t size = 0;
    for (const auto& message : incoming.Messages()) {
        incomplete += message->State == TMessageState::New ? 1 : 0;
        size += message->ReceivedSize;
    }
    if (incomplete > MaxIncompleteMessages || incoming.Count() > MaxWaitingMessages || size > MaxBacklogSize) {
        throw EBrokerProtocolError("Too much is waiting to be delivered.");
    }
}

}  // namespace

void Reassemble(TPacket packet, TConnectionBox& incoming, TBrokerStatistics& statistics) {
    TConnectionMessage& message = MessageOf(packet, incoming, statistics);
    TConnectionMessagePacket& part = PartOf(message, packet.Part, statistics);
    message.ReceivedSize += packet.Text.size();
    message.HasPlainPart = message.HasPlainPart || packet.Security == TProtection::None;
    part.Text = std::move(packet.Text);
    part.Flag = true;
    CountBrokerStat(&statistics, PartsReceived, 1);
    if (message.PacketCount() == message.Total) {
        message.SetClass(TMessageClass::Normal);
        message.State = TMessageState::Complete;
    }
    CheckBacklog(incoming);
}
