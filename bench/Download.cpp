// The engine writes in small pieces and keeps its progress in settings keys, and must keep up with a plain client.

#include <filesystem>

#include <QCoreApplication>

#include "bench/support/Measure.h"
#include "platform/system/Random.h"
#include "platform/system/TAtomicFile.h"
#include "tests/support/Servers.h"
#include "tests/support/TSandbox.h"

namespace {

void WriteContent(const std::string& path, int mebibytes) {
    const std::string piece = RandomBytes(1024 * 1024);
    TAtomicFile file(path);
    for (int count = 0; count < mebibytes; ++count) {
        file.Write(piece);
    }
    if (!file.Commit()) {
        throw std::runtime_error("cannot write " + path);
    }
}

/// Every run makes a new file: taking an old one's place is a cost of the file system's.
TCost CostOfFetching(const TCommand& command, const std::string& source) {
    TCost best = {.Seconds = 1e9};
    for (int run = 0; run < 5; ++run) {
        const TCost cost = CostOf(command, 1);
        best = {std::min(best.Seconds, cost.Seconds), std::max(best.PeakMiB, cost.PeakMiB)};
        OutputOf({"cmp", source, "copy"});
        std::filesystem::remove("copy");
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const TSandbox sandbox(TSandbox::NoDisplay);
    const QCoreApplication application(argc, argv);
    const TNginx nginx;
    const std::string source = nginx.Root() + "large";
    WriteContent(source, 512);

    const std::string url = nginx.Url("/large");
    const TCost curl = CostOfFetching({"curl", "--fail", "--silent", "--output", "copy", url}, source);
    const TCost ours = CostOfFetching(
        {BuiltProgram("drive"), "fetch", url, "copy", "Main.PulseInterval=20", "Main.HTTP.MaxRangeSize=0"}, source);
    ReportTime("download: 512 MiB from nginx", ours.Seconds, "curl", curl.Seconds, 3);
    ReportMemory("download: 512 MiB from nginx", ours.PeakMiB, 64);
}
