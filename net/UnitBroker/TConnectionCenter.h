#pragma once

#include <array>
#include <cstdint>

#include "core/UnitTaskCenter/TTask.h"
#include "core/UnitTree/TTree.h"
#include "platform/system/TProcessWide.h"

enum class TBrokerCounter {
    PartsReceived = 0,
    PartsExpected = 1,
    PartsSent = 2,
    PartsToSend = 3,
    BytesReceived = 4,
    BytesSent = 5,
    PayloadBytesToSend = 6,
    MessagesAlive = 7,
    PartsAlive = 8,
};

/// The traffic of one connection, or of all.
class TBrokerStatistics {
public:
    std::int64_t& operator[](TBrokerCounter counter) { return FCounters.at(static_cast<std::size_t>(counter)); }
    std::int64_t operator[](TBrokerCounter counter) const { return FCounters.at(static_cast<std::size_t>(counter)); }

private:
    std::array<std::int64_t, 9> FCounters{};
};

/// Adds up the traffic of all broker connections. Make it after the scheduler, and before any connection.
///
/// Its children "Sends" and "Receives" hold the totals of bytes as they stood in each of the last ten seconds, the
/// oldest first. Their differences are the rates.
class TConnectionCenter : public TTree, public TProcessWide<TConnectionCenter> {
public:
    TConnectionCenter();

    TBrokerStatistics Statistics;

private:
    void RecordTick();

    TTask FRegister;
};

inline TConnectionCenter& ConnectionCenter() {
    return TConnectionCenter::Instance();
}

/// Adds to the counter of a connection's record and of the centre's, where there are such.
void CountBrokerStat(TBrokerStatistics* record, TBrokerCounter counter, std::int64_t delta);
