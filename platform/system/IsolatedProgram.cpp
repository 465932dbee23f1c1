#include "platform/system/IsolatedProgram.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <csignal>
#include <fstream>
#include <iostream>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/system/TFileHandle.h"

namespace {

using namespace std::chrono;

struct TIsolation {
    pid_t Parent = 0;
    TWorkLimits Limits{};
};

template <class TNumber>
bool ParseNumber(std::string_view text, TNumber& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

std::optional<TIsolation> IsolationOf(int argc, char** argv) {
    TIsolation isolation;
    seconds::rep processorTime = 0;
    if (argc != 4 || !ParseNumber(argv[1], isolation.Parent) || !ParseNumber(argv[2], processorTime) ||
        !ParseNumber(argv[3], isolation.Limits.Memory)) {
        return std::nullopt;
    }
    isolation.Limits.ProcessorTime = seconds(processorTime);
    return isolation;
}

/// The bytes of writable memory that the process has mapped (proc(5), statm).
std::uint64_t DataSize() {
    std::ifstream figures("/proc/self/statm");
    std::uint64_t pages = 0;
    for (int field = 0; field < 6; ++field) {
        figures >> pages;
    }
    return pages * sysconf(_SC_PAGESIZE);
}

/// A tighter limit that the user has set stays.
void Limit(int resource, rlim_t value) {
    rlimit limit{};
    getrlimit(resource, &limit);
    limit.rlim_cur = limit.rlim_max = std::min(limit.rlim_cur, value);
    setrlimit(resource, &limit);
}

/// A failure here is expected, so it leaves no dump. False when the parent has gone already, before the system could
/// be told to end this program with it.
bool FollowParent(pid_t parent) {
    prctl(PR_SET_DUMPABLE, 0);
    Limit(RLIMIT_CORE, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    return getppid() == parent;
}

/// The answer lies in memory too, so its file may grow no larger than the memory allowed.
void TakeOnLimits(const TWorkLimits& limits) {
    Limit(RLIMIT_DATA, DataSize() + limits.Memory);
    Limit(RLIMIT_FSIZE, limits.Memory);
    Limit(RLIMIT_CPU, limits.ProcessorTime.count());
    alarm(limits.ClockTime().count());
}

/// The request may be most of the memory that the work is allowed, so it is read without spare room.
std::optional<std::string> ReadAll(const TFileHandle& input) {
    std::string bytes;
    bytes.reserve(input.Size());  // none for a pipe
    std::array<char, 64 * 1024> buffer{};
    for (std::int64_t count = std::ssize(buffer); count == std::ssize(buffer);) {
        if ((count = input.Read(buffer)) < 0) {
            return std::nullopt;
        }
        bytes.append(buffer.data(), count);
    }
    return bytes;
}

}  // namespace

void ServeIsolated(int argc, char** argv, const TIsolatedWork& work) {
    const std::optional<TIsolation> isolation = IsolationOf(argc, argv);
    if (!isolation) {
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "") << " PARENT SECONDS BYTES (the suite starts it)\n";
        _exit(2);
    }
    if (!FollowParent(isolation->Parent)) {
        _exit(1);
    }
    TakeOnLimits(isolation->Limits);
    // Once the answer is out, nothing is left to do; and what the work did to memory could make an orderly end fail,
    // so none is attempted.
    try {
        const TFileHandle input(STDIN_FILENO);
        const TFileHandle output(STDOUT_FILENO);
        const std::optional<std::string> request = ReadAll(input);
        const std::optional<std::string> answer = request ? work(std::move(*request)) : std::nullopt;
        _exit(answer && output.Write(*answer) ? 0 : 1);
    } catch (...) {
        _exit(1);
    }
}
