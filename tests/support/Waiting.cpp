#include "tests/support/Waiting.h"

#include <thread>

#include <QCoreApplication>
#include <QDeadlineTimer>

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience) {
    for (const QDeadlineTimer deadline(patience); !condition();) {
        if (deadline.hasExpired()) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void KeepTurning(std::chrono::milliseconds time) {
    static_cast<void>(WaitUntil([] { return false; }, time));
}
