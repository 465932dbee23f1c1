#include "core/UnitTaskCenter/TTaskSchedulerTimer.h"

#include <QTimer>

TTaskSchedulerTimer::TTaskSchedulerTimer(std::function<void()> callback)
    : FCallback(std::move(callback)), FTimer(std::make_unique<QTimer>()) {
    FTimer->setSingleShot(true);
    FTimer->setInterval(PulseInterval);
    FTimer->callOnTimeout([this] { Fire(); });
}

TTaskSchedulerTimer::~TTaskSchedulerTimer() = default;

void TTaskSchedulerTimer::SetEnabled(bool enabled) {
    FEnabled = enabled;
    if (enabled) {
        FTimer->start();
    } else {
        FTimer->stop();
    }
}

void TTaskSchedulerTimer::Fire() {
    FCallback();
    SetEnabled(FEnabled);
}
