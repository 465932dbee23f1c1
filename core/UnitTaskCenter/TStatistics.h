#pragma once

#include "core/UnitTree/TStatisticHooks.h"
#include "core/UnitTree/TTree.h"

/// Named counters, which are 0 until they are written.
class TStatistics : public TStatisticHooks {
public:
    std::int64_t GetStat(std::string_view name) const;
    void SetStat(std::string_view name, std::int64_t value) override;
    void IncStat(std::string_view name, std::int64_t delta = 1);
    void KeepStat(std::string_view name) override;

protected:
    /// Sets all to 0 but those that are kept.
    void ResetStats();

private:
    TTree FStats{"Stats"};
};
