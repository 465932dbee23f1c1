#include "bench/support/Measure.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

#include <sys/resource.h>

namespace {

constexpr double Unmeasured = std::numeric_limits<double>::infinity();

const char* Verdict(double value, double limit) {
    return value <= limit ? "holds" : "**misses**";
}

}  // namespace

double BestSeconds(const std::function<void()>& work, int runs) {
    double best = Unmeasured;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

/// GNU time starts the program, because a child of ours would count our own memory in its peak.
TCost CostOf(const TCommand& command, int runs) {
    TCommand timed = {"/usr/bin/time", "--format=\n%M"};
    timed.insert(timed.end(), command.begin(), command.end());
    double peakKiB = Unmeasured;
    const auto run = [&] {
        const TCommandResult result = RunCommand(timed);
        if (result.Status != 0) {
            throw std::runtime_error(command.front() + " failed: " + result.Errors);
        }
        const std::size_t lastLine = result.Errors.rfind('\n', result.Errors.size() - 2);
        peakKiB = std::min(peakKiB, std::stod(result.Errors.substr(lastLine)));
    };
    const double seconds = BestSeconds(run, runs);
    return {seconds, peakKiB / 1024};
}

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void ReportTime(std::string_view measure, double seconds, std::string_view peer, double peerSeconds, double maxRatio) {
    const double ratio = seconds / peerSeconds;
    std::printf("| %s | %.1f ms | %s: %.1f ms | %.2f | %g | %s |\n", std::string(measure).c_str(), 1000 * seconds,
                std::string(peer).c_str(), 1000 * peerSeconds, ratio, maxRatio, Verdict(ratio, maxRatio));
}

void ReportMemory(std::string_view measure, double mebibytes, double maxMebibytes) {
    std::printf("| %s | %.0f MiB | | | %g MiB | %s |\n", std::string(measure).c_str(), mebibytes, maxMebibytes,
                Verdict(mebibytes, maxMebibytes));
}

void ReportGrowth(std::string_view measure, std::string_view tenth, const std::function<double(int)>& secondsFor,
                  int count) {
    double few = secondsFor(count / 10);
    double many = secondsFor(count);
    for (int run = 0; run < 10; ++run) {
        few = std::min(few, secondsFor(count / 10));
        many = std::min(many, secondsFor(count));
    }
    ReportTime(measure, many, tenth, few, 13);
}
