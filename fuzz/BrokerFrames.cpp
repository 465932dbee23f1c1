#include <vector>

#include "fuzz/Fuzz.h"
#include "net/UnitBroker/Reassembly.h"

namespace {

struct TOutcome {
    std::vector<TPacket> Packets;
    bool Breach = false;

    bool operator==(const TOutcome&) const = default;
};

TOutcome Read(std::string_view input, std::size_t pieceSize) {
    TOutcome outcome;
    TFrameReader reader;
    TConnectionBox incoming;
    TBrokerStatistics statistics;
    try {
        for (std::size_t start = 0; start < input.size(); start += pieceSize) {
            reader.Append(input.substr(start, pieceSize));
            while (const std::optional<TPacket> packet = reader.Next()) {
                outcome.Packets.push_back(*packet);
                Reassemble(*packet, incoming, statistics);
            }
        }
    } catch (const EBrokerProtocolError&) {
        outcome.Breach = true;
    }
    for (const auto& message : incoming.Messages()) {
        message->JoinParts();
    }
    return outcome;
}

}  // namespace

void Fuzz(std::string_view input) {
    Require(Read(input, input.size()) == Read(input, 1 + input.size() % 7));

    const TPacket packet{"M1", 1, 1, TProtection::None, std::string(input.substr(0, MaxPartSize))};
    Require(Read(BuildFrame(packet), MaxPacketSize) == TOutcome{{packet}});
}
