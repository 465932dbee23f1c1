#include "platform/system/Isolation.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/system/Folders.h"
#include "platform/system/TFileHandle.h"

namespace {

using namespace std::chrono;

/// The program ends itself at its clock limit. Should it fail to, it is killed this much later.
constexpr seconds KillGrace(2);

std::string& IsolatedProgramFolder() {
    static std::string folder;
    return folder;
}

/// A file in memory, which the program's input and output may replace without ever blocking either side. It lies
/// above the standard descriptors, which a program started without them would hand out first.
TFileHandle MemoryFile(const char* name, std::string_view bytes) {
    TFileHandle file(memfd_create(name, MFD_CLOEXEC));
    if (file && file.Descriptor() <= STDERR_FILENO) {
        file = TFileHandle(fcntl(file.Descriptor(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
    }
    if (!file || !file.Write(bytes) || lseek(file.Descriptor(), 0, SEEK_SET) != 0) {
        return {};
    }
    return file;
}

/// The program gets the request and the answer as its standard input and output, no other file of ours (a thread may
/// have opened one without O_CLOEXEC), and the signals as any fresh program has them. posix_spawn starts it without a
/// copy of this process, and runs none of our code, nor the sanitizers', before the program does.
class TIsolatedStart {
public:
    TIsolatedStart(const TFileHandle& request, const TFileHandle& answer) {
        posix_spawn_file_actions_init(&FActions);
        posix_spawn_file_actions_adddup2(&FActions, request.Descriptor(), STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&FActions, answer.Descriptor(), STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&FActions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclosefrom_np(&FActions, STDERR_FILENO + 1);

        sigset_t all;
        sigset_t none;
        sigfillset(&all);
        sigemptyset(&none);
        posix_spawnattr_init(&FAttributes);
        posix_spawnattr_setsigdefault(&FAttributes, &all);
        posix_spawnattr_setsigmask(&FAttributes, &none);
        posix_spawnattr_setflags(&FAttributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }
    TIsolatedStart(const TIsolatedStart&) = delete;
    TIsolatedStart& operator=(const TIsolatedStart&) = delete;
    ~TIsolatedStart() {
        posix_spawnattr_destroy(&FAttributes);
        posix_spawn_file_actions_destroy(&FActions);
    }

    /// The program's id; -1 when it cannot be started.
    pid_t Start(const std::string& program, const TWorkLimits& limits) const {
        std::array arguments{program, std::to_string(getpid()), std::to_string(limits.ProcessorTime.count()),
                             std::to_string(limits.Memory)};
        std::array<char*, arguments.size() + 1> pointers{};
        std::ranges::transform(arguments, pointers.begin(), [](std::string& argument) { return argument.data(); });
        pid_t id = -1;
        return posix_spawn(&id, program.c_str(), &FActions, &FAttributes, pointers.data(), environ) == 0 ? id : -1;
    }

private:
    posix_spawn_file_actions_t FActions{};
    posix_spawnattr_t FAttributes{};
};

/// False when the deadline passed first.
bool EndsBefore(const TFileHandle& watch, steady_clock::time_point deadline) {
    pollfd ended{.fd = watch.Descriptor(), .events = POLLIN};
    while (true) {
        const milliseconds left = std::max(duration_cast<milliseconds>(deadline - steady_clock::now()), 0ms);
        const int count = poll(&ended, 1, static_cast<int>(left.count()));
        if (count >= 0 || errno != EINTR) {
            return count > 0;
        }
    }
}

/// Reaps the program, killing it first when it outlives its clock limit. True when it ended by itself with status 0.
/// Where the system cannot watch a process, the program's own limits alone end it.
bool EndsWell(pid_t id, seconds clockLimit) {
    // Until it is reaped, its id stays its own. The C library's declaration of this call lacks C linkage.
    const TFileHandle watch(static_cast<int>(syscall(SYS_pidfd_open, id, 0)));
    if (watch && !EndsBefore(watch, steady_clock::now() + clockLimit)) {
        kill(id, SIGKILL);
    }
    int status = 0;
    while (waitpid(id, &status, 0) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::optional<std::string> ReadAnswer(const TFileHandle& answer, std::uint64_t limit) {
    if (answer.Size() > limit) {
        return std::nullopt;
    }
    std::string bytes(answer.Size(), '\0');
    if (lseek(answer.Descriptor(), 0, SEEK_SET) != 0 || answer.Read(bytes) != std::ssize(bytes)) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

void SetIsolatedProgramFolder(std::string folder) {
    IsolatedProgramFolder() = std::move(folder);
}

std::optional<std::string> RunIsolated(const std::string& program, std::string_view request,
                                       const TWorkLimits& limits) {
    const TFileHandle input = MemoryFile("request", request);
    const TFileHandle output = MemoryFile("answer", {});
    if (!input || !output) {
        return std::nullopt;
    }
    const std::string& folder = IsolatedProgramFolder();
    const pid_t id = TIsolatedStart(input, output).Start((folder.empty() ? ProgramFolder() : folder) + program, limits);
    if (id < 0 || !EndsWell(id, limits.ClockTime() + KillGrace)) {
        return std::nullopt;
    }
    return ReadAnswer(output, limits.Memory);
}
