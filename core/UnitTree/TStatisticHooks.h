#pragma once

#include <cstdint>
#include <string_view>

#include "platform/system/TProcessWide.h"

/// Where counted trees publish the number of their children. The task scheduler brings one.
class TStatisticHooks : public TProcessWide<TStatisticHooks> {
public:
    virtual ~TStatisticHooks() = default;

    virtual void SetStat(std::string_view name, std::int64_t value) = 0;

    /// Spares the statistic when the others start from 0 again.
    virtual void KeepStat(std::string_view name) = 0;
};
