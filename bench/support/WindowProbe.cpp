// Preloaded into a Qt program, this ends it at the moment it becomes usable: something has been painted, and the event
// loop has nothing left to do. It prints that moment on the steady clock, in seconds, and the peak memory in KiB.

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

namespace {

long PeakKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word && word != "VmHWM:";) {
    }
    long peak = 0;
    status >> peak;
    return peak;
}

[[noreturn]] void ReportAndEnd() {
    const std::chrono::duration<double> now = std::chrono::steady_clock::now().time_since_epoch();
    std::cout << std::fixed << now.count() << ' ' << PeakKiB() << std::endl;
    std::_Exit(EXIT_SUCCESS);
}

class TProbe final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            qApp->removeEventFilter(this);
            connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, &TProbe::Idle);
        }
        return false;
    }

private:
    /// A program that is still starting may wait for events too, but not inside a loop.
    static void Idle() {
        if (QThread::currentThread()->loopLevel() > 0) {
            ReportAndEnd();
        }
    }
};

void InstallProbe() {
    unsetenv("LD_PRELOAD");
    qApp->installEventFilter(new TProbe(qApp));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
