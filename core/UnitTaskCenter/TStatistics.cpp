#include "core/UnitTaskCenter/TStatistics.h"

std::int64_t TStatistics::GetStat(std::string_view name) const {
    const TTree* stat = FStats.FindChild(name);
    return stat ? stat->AsInt64() : 0;
}

void TStatistics::SetStat(std::string_view name, std::int64_t value) {
    FStats.Child(name).SetInt64(value);
}

void TStatistics::IncStat(std::string_view name, std::int64_t delta) {
    TTree& stat = FStats.Child(name);
    stat.SetInt64(stat.AsInt64() + delta);
}

void TStatistics::KeepStat(std::string_view name) {
    FStats.Child(name).Attr("AvoidReset").SetBoolean(true);
}

void TStatistics::ResetStats() {
    for (int i = 0; i < FStats.Count(); ++i) {
        if (TTree& stat = FStats.Child(i); !stat.FindAttr("AvoidReset")) {
            stat.SetInt64(0);
        }
    }
}
