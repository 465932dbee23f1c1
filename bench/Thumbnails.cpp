// A folder's second visit decodes the small thumbnails of its cache, not its photographs again: it may take at most a
// tenth of the processor time of the first, counting the processes that read the pictures.

#include <chrono>
#include <filesystem>

#include <sys/resource.h>

#include <QApplication>

#include "bench/support/Measure.h"
#include "components/UnitThumb/TThumbList.h"
#include "core/TCoreRuntime.h"
#include "tests/support/Pulses.h"
#include "tests/support/TSandbox.h"

using namespace std::chrono_literals;

namespace {

constexpr int Photographs = 200;
constexpr int Distinct = 10;

double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

/// This process and the children that it has waited for, which are those that read the pictures.
double ProcessorSeconds() {
    double seconds = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        seconds += Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    }
    return seconds;
}

/// Photographs of 3000 by 2000 pixels, with the grain of a real one so that they do not compress to nothing.
void MakePhotographs(const std::string& folder) {
    std::filesystem::create_directories(folder);
    for (int n = 0; n < Distinct; ++n) {
        const std::string colours = "gradient:navy-orange";
        OutputOf({"convert", "-size", "3000x2000", colours, "-attenuate", "0.4", "+noise", "Gaussian", "-modulate",
                  "100,100," + std::to_string(60 + 8 * n), "-quality", "90", folder + "/source.jpg"});
        for (int copy = n; copy < Photographs; copy += Distinct) {
            std::filesystem::copy_file(folder + "/source.jpg", folder + "/photo" + std::to_string(copy) + ".jpg");
        }
    }
    std::filesystem::remove(folder + "/source.jpg");
}

double ProcessorSecondsToVisit(TFakeClock& clock, const std::string& folder) {
    const double start = ProcessorSeconds();
    TThumbList list;
    list.LoadFolder(folder);
    while (list.MakerTask().IsScheduled()) {
        PulseFor(clock, 20ms);
    }
    if (list.Items().size() != Photographs || list.IsDirty()) {
        throw std::runtime_error("the folder was not shown whole");
    }
    return ProcessorSeconds() - start;
}

}  // namespace

int main(int argc, char** argv) {
    const TSandbox sandbox(TSandbox::WithDisplay);
    const QApplication application(argc, argv);
    TFakeClock clock;
    const TCoreRuntime runtime;
    MakePhotographs("photos");

    // The first visit is long and steady; the second is short, and the quickest of a few runs is the least disturbed.
    const double first = ProcessorSecondsToVisit(clock, "photos");
    double again = ProcessorSecondsToVisit(clock, "photos");
    for (int run = 0; run < 2; ++run) {
        again = std::min(again, ProcessorSecondsToVisit(clock, "photos"));
    }
    ReportTime("thumbnails: revisit 200 photographs of 6 MP, processor time", again, "first visit", first, 0.1);
}
