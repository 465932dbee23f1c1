#pragma once

#include <algorithm>
#include <chrono>

#include "core/UnitTaskCenter/TTaskScheduler.h"
#include "tests/support/TFakeClock.h"

/// Lets time pass as the tasks would see it: the clock moves on in steps of 20 ms, and the scheduler pulses after each.
/// Make the clock before the scheduler. The event loop does not turn.
inline void PulseFor(TFakeClock& clock, std::chrono::milliseconds time) {
    for (; time.count() > 0; time -= PulseInterval) {
        clock.Advance(std::min(time, PulseInterval));
        TaskScheduler().Pulse();
    }
}
