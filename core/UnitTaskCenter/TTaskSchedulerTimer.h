#pragma once

#include <chrono>
#include <functional>
#include <memory>

class QTimer;

/// The resolution of every delay in the suite.
inline constexpr std::chrono::milliseconds PulseInterval{20};

/// Calls back from the event loop, one interval after the previous call has returned. So calls never overlap, even when
/// one of them runs a modal loop.
class TTaskSchedulerTimer {
public:
    explicit TTaskSchedulerTimer(std::function<void()> callback);
    ~TTaskSchedulerTimer();

    void SetEnabled(bool enabled);

private:
    void Fire();

    std::function<void()> FCallback;
    std::unique_ptr<QTimer> FTimer;
    bool FEnabled = false;
};
