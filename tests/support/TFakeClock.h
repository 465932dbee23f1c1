#pragma once

#include "platform/system/Clock.h"

/// A clock that stands still until the test moves it. It starts at 2024-03-05 17:07:09.045 UTC.
class TFakeClock final : public TClock {
public:
    TUtcTime Utc = std::chrono::sys_days(std::chrono::year(2024) / 3 / 5) + std::chrono::milliseconds(61'629'045);
    std::uint32_t Ticks = 1000;
    int Bias = 0;

    /// Moves the wall clock and the tick counter alike.
    void Advance(std::chrono::milliseconds time) {
        Utc += time;
        Ticks += static_cast<std::uint32_t>(time.count());
    }

    TUtcTime UtcNow() const override { return Utc; }
    std::uint32_t TickCount() const override { return Ticks; }
    int TimeZoneBias() const override { return Bias; }
};
