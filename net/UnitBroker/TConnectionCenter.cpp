#include "net/UnitBroker/TConnectionCenter.h"

using namespace std::chrono_literals;
using enum TBrokerCounter;

namespace {

constexpr int HistoryLength = 10;

void Remember(TTree& history, std::int64_t total) {
    history.AddNewChild("S").SetInt64(total);
    if (history.Count() > HistoryLength) {
        history.DeleteChild(0);
    }
}

/// A message that fails is not counted off. But when no part is left at all, none can be waiting to be sent.
void ForgetUnsent(TBrokerStatistics& record) {
    record[PartsToSend] = 0;
    record[PayloadBytesToSend] = 0;
}

}  // namespace

TConnectionCenter::TConnectionCenter()
    : FRegister("TaskRegister", [this] { RecordTick(); }, {.Delay = 1s, .Loop = true, .Start = true}) {
    AddNewChild("Sends");
    AddNewChild("Receives");
    AddNewChild("Tasks").AddChild(FRegister);
}

void TConnectionCenter::RecordTick() {
    Remember(Child("Sends"), Statistics[BytesSent]);
    Remember(Child("Receives"), Statistics[BytesReceived]);
}

void CountBrokerStat(TBrokerStatistics* record, TBrokerCounter counter, std::int64_t delta) {
    TConnectionCenter* center = TConnectionCenter::Current();
    for (TBrokerStatistics* statistics : {center ? &center->Statistics : nullptr, record}) {
        if (!statistics) {
            continue;
        }
        (*statistics)[counter] += delta;
        if (center && center->Statistics[PartsAlive] == 0) {
            ForgetUnsent(*statistics);
        }
    }
}
