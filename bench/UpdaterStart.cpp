// The verifier calls the updater three times before its window shows, and each call may have to start it.

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include "bench/support/WindowStart.h"
#include "tests/support/TSandbox.h"
#include "tests/support/Waiting.h"
#include "widgets/UnitOrbexClient.h"

namespace {

double BestSecondsOfAStartingCall(int runs) {
    const TBusConnection observer;
    const auto hasLeft = [&observer] {
        return !observer.Bus().interface()->isServiceRegistered(QString::fromUtf8(UpdaterProgId));
    };
    double best = std::numeric_limits<double>::infinity();
    for (int run = 0; run < runs; ++run) {
        bool answered = false;
        best = std::min(best, BestSeconds([&answered] { answered = UpdaterGetDirectory("Sign").has_value(); }, 1));
        if (!answered || !WaitUntil(hasLeft)) {
            throw std::runtime_error("the updater does not answer, or does not end");
        }
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const TSandbox sandbox(TSandbox::WithDisplay);
    const QCoreApplication application(argc, argv);
    OutputOf({BuiltProgram("ORBEX"), "/RegServer"});

    const TCost bare = CostOfBareWindow();
    ReportTime("updater: a call that has to start it", BestSecondsOfAStartingCall(15), "bare Qt window", bare.Seconds,
               2);
}
