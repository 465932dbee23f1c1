#pragma once

#include "core/UnitTaskCenter/TTask.h"

/// A flag that goes up when its time has passed, for code that polls.
class TTaskTimer : public TTask {
public:
    explicit TTaskTimer(bool flag = false) : TTask("TaskTimer", [this] { FFlag = true; }), FFlag(flag) {}

    /// Lowers the flag until the delay has passed.
    void Arm(std::chrono::milliseconds delay) {
        FFlag = false;
        ++FCount;
        RunOnce(delay);
    }

    bool GetFlag() const { return FFlag; }

    /// How often the timer has been armed.
    int GetCount() const { return FCount; }

private:
    bool FFlag;
    int FCount = 0;
};
