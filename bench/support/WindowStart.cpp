#include "bench/support/WindowStart.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "platform/system/Folders.h"

namespace {

TCost CostOfOneStart(const TCommand& command) {
    setenv("LD_PRELOAD", (ProgramFolder() + "libWindowProbe.so").c_str(), 1);
    const std::chrono::duration<double> start = std::chrono::steady_clock::now().time_since_epoch();
    const TCommandResult result = RunCommand(command);
    unsetenv("LD_PRELOAD");

    double usable = 0;
    double peakKiB = 0;
    if (!(std::istringstream(result.Output) >> usable >> peakKiB)) {
        throw std::runtime_error(command.front() + " showed no window: " + result.Errors);
    }
    return {usable - start.count(), peakKiB / 1024};
}

}  // namespace

TCost CostOfStart(const TCommand& command, int runs) {
    TCost least = CostOfOneStart(command);
    for (int run = 1; run < runs; ++run) {
        const TCost cost = CostOfOneStart(command);
        least = {std::min(least.Seconds, cost.Seconds), std::min(least.PeakMiB, cost.PeakMiB)};
    }
    return least;
}

TCost CostOfBareWindow(int runs) {
    return CostOfStart({ProgramFolder() + "BareWindow"}, runs);
}
