#include "net/UnitBroker/TConnectionMessage.h"

#include <algorithm>

#include "net/UnitBroker/Frames.h"
#include "net/UnitBroker/TConnectionCenter.h"

namespace {

int NormalPriority(const TConnectionMessage& message) {
    if (message.CallerId.empty()) {
        return 30;
    }
    for (const auto& [parts, priority] : {std::pair{1, 50}, {5, 60}, {10, 70}}) {
        if (message.Total <= parts) {
            return priority;
        }
    }
    return 80;
}

int PriorityOf(const TConnectionMessage& message, TMessageClass messageClass) {
    switch (messageClass) {
    case TMessageClass::Control: return ControlPriority;
    case TMessageClass::Urgent: return UrgentPriority;
    case TMessageClass::Secure: return SecurePriority;
    case TMessageClass::Normal: return NormalPriority(message);
    }
    return IncompletePriority;
}

}  // namespace

TConnectionMessagePacket::TConnectionMessagePacket(int number) : Number(number) {
    CountBrokerStat(nullptr, TBrokerCounter::PartsAlive, 1);
}

TConnectionMessagePacket::~TConnectionMessagePacket() {
    CountBrokerStat(nullptr, TBrokerCounter::PartsAlive, -1);
}

TConnectionMessage::TConnectionMessage(std::string name) : Name(std::move(name)) {
    CountBrokerStat(nullptr, TBrokerCounter::MessagesAlive, 1);
}

TConnectionMessage::~TConnectionMessage() {
    CountBrokerStat(nullptr, TBrokerCounter::MessagesAlive, -1);
}

void TConnectionMessage::Split() {
    ClearParts();
    for (std::size_t start = 0; start < Text.size(); start += MaxPartSize) {
        NewPacket(++Total).Text = Text.substr(start, MaxPartSize);
    }
}

void TConnectionMessage::JoinParts() {
    if (!Text.empty() && Total == 0) {
        return;
    }
    std::ranges::sort(FPackets, {}, &TConnectionMessagePacket::Number);
    Text.clear();
    Text.reserve(ReceivedSize);
    for (const auto& part : FPackets) {
        Text += part->Text;
    }
}

void TConnectionMessage::ClearParts() {
    Total = 0;
    FPackets.clear();
}

void TConnectionMessage::SetClass(TMessageClass messageClass) {
    Priority = PriorityOf(*this, messageClass);
}

TConnectionMessagePacket& TConnectionMessage::NewPacket(int number) {
    return *FPackets.emplace_back(std::make_unique<TConnectionMessagePacket>(number));
}

TConnectionMessagePacket* TConnectionMessage::FindPacket(int number) const {
    const auto found = std::ranges::find(FPackets, number, &TConnectionMessagePacket::Number);
    return found == FPackets.end() ? nullptr : found->get();
}

TConnectionMessagePacket* TConnectionMessage::FindPacketByFlag(bool flag) const {
    const auto found = std::ranges::find(FPackets, flag, &TConnectionMessagePacket::Flag);
    return found == FPackets.end() ? nullptr : found->get();
}
