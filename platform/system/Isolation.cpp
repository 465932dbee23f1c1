#include "platform/system/Isolation.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fstream>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/system/TFileHandle.h"

namespace {

/// Work that waits for ever uses no processor time, so the clock limits it too, with room for a busy machine.
constexpr unsigned ClockTimeFactor = 6;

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

/// A failure here is expected: no crash handler, no noise, and no dump of memory that may hold keys.
void DieQuietly() {
    prctl(PR_SET_DUMPABLE, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    for (int number = 1; number < SIGRTMIN; ++number) {
        std::signal(number, SIG_DFL);
    }
    const TFileHandle nowhere = TFileHandle::Open("/dev/null", O_WRONLY);
    dup2(nowhere.Descriptor(), STDOUT_FILENO);
    dup2(nowhere.Descriptor(), STDERR_FILENO);
}

[[noreturn]] void RunCopy(const std::function<std::string()>& work, const TWorkLimits& limits, const TFileHandle& out) {
    try {
        DieQuietly();
        Limit(RLIMIT_DATA, DataSize() + limits.Memory);
        Limit(RLIMIT_CPU, limits.ProcessorTime.count());
        alarm(limits.ProcessorTime.count() * ClockTimeFactor);
        _exit(out.Write(work()) ? 0 : 1);
    } catch (...) {
        _exit(1);
    }
}

bool EndsWell(pid_t copy) {
    int status = 0;
    while (waitpid(copy, &status, 0) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::optional<std::string> RunIsolated(const std::function<std::string()>& work, const TWorkLimits& limits) {
    const TFileHandle answer(memfd_create("answer", MFD_CLOEXEC));
    const pid_t copy = answer ? fork() : -1;
    if (copy == 0) {
        RunCopy(work, limits, answer);
    }
    if (copy < 0 || !EndsWell(copy) || answer.Size() > limits.Memory) {
        return std::nullopt;
    }
    std::string bytes(answer.Size(), '\0');
    lseek(answer.Descriptor(), 0, SEEK_SET);
    if (answer.Read(bytes) != std::ssize(bytes)) {
        return std::nullopt;
    }
    return bytes;
}
