#include "platform/system/Processes.h"

#include <csignal>
#include <filesystem>
#include <utility>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QStandardPaths>
#include <QUrl>

#include "platform/system/Files.h"
#include "platform/system/Paths.h"

namespace {

bool HasEnded(pid_t id) {
    return waitpid(id, nullptr, WNOHANG) != 0;
}

/// Programs that outlived their handle. The system keeps an ended one until we have asked about it.
std::vector<pid_t>& ReleasedProcesses() {
    static std::vector<pid_t> ids;
    return ids;
}

std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    return std::filesystem::absolute(path, error);
}

std::string LocateProgram(const std::string& program) {
    if (program.find('/') != std::string::npos) {
        return AbsolutePath(program);
    }
    return QFile::encodeName(QStandardPaths::findExecutable(QFile::decodeName(program.c_str()))).toStdString();
}

/// How a child starts: with none of our files, no input, and the signals as any fresh program has them.
class TSpawnPlan {
public:
    TSpawnPlan() {
        posix_spawn_file_actions_init(&FActions);
        posix_spawn_file_actions_addopen(&FActions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addclosefrom_np(&FActions, STDERR_FILENO + 1);

        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_init(&FAttributes);
        posix_spawnattr_setsigdefault(&FAttributes, &all);
        posix_spawnattr_setflags(&FAttributes, POSIX_SPAWN_SETSIGDEF);
    }
    TSpawnPlan(const TSpawnPlan&) = delete;
    TSpawnPlan& operator=(const TSpawnPlan&) = delete;
    ~TSpawnPlan() {
        posix_spawnattr_destroy(&FAttributes);
        posix_spawn_file_actions_destroy(&FActions);
    }

    void RedirectOutput(const std::string& file) {
        posix_spawn_file_actions_addopen(&FActions, STDOUT_FILENO, file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    }

    void ChangeFolder(const std::string& folder) { posix_spawn_file_actions_addchdir_np(&FActions, folder.c_str()); }

    std::optional<TProcess> Start(const std::string& program, std::vector<std::string> arguments) const {
        std::erase_if(ReleasedProcesses(), HasEnded);
        arguments.insert(arguments.begin(), program);
        std::vector<char*> pointers;
        pointers.reserve(arguments.size() + 1);
        for (std::string& argument : arguments) {
            pointers.push_back(argument.data());
        }
        pointers.push_back(nullptr);

        pid_t id = 0;
        if (!FileExists(program) ||
            posix_spawn(&id, program.c_str(), &FActions, &FAttributes, pointers.data(), environ) != 0) {
            return std::nullopt;
        }
        return TProcess(id);
    }

private:
    posix_spawn_file_actions_t FActions{};
    posix_spawnattr_t FAttributes{};
};

}  // namespace

TProcess::TProcess(TProcess&& other) noexcept : FId(std::exchange(other.FId, 0)) {}

TProcess& TProcess::operator=(TProcess&& other) noexcept {
    std::swap(FId, other.FId);
    return *this;
}

TProcess::~TProcess() {
    if (IsRunning()) {
        ReleasedProcesses().push_back(FId);
    }
}

bool TProcess::IsRunning() const {
    if (FId != 0 && HasEnded(FId)) {
        FId = 0;
    }
    return FId != 0;
}

std::optional<TProcess> StartProcess(const std::string& program, const std::vector<std::string>& arguments,
                                     const std::string& outputFile) {
    const std::string file = LocateProgram(program);
    TSpawnPlan plan;
    if (!outputFile.empty()) {
        plan.RedirectOutput(outputFile);
    }
    plan.ChangeFolder(FolderOf(file));
    return plan.Start(file, arguments);
}

bool IsProcessRunning(const std::optional<TProcess>& process) {
    return process && process->IsRunning();
}

bool ShellOpenDocument(const std::string& fileOrUrl, const std::string& workingFolder) {
    const bool isLocal = FileExists(fileOrUrl) || FolderExists(fileOrUrl);
    if (!isLocal && QUrl(QString::fromStdString(fileOrUrl)).scheme().isEmpty()) {
        return false;
    }
    TSpawnPlan plan;
    if (!workingFolder.empty()) {
        plan.ChangeFolder(workingFolder);
    }
    // Neither an absolute path nor a URL can be mistaken for an option.
    return plan.Start(LocateProgram("xdg-open"), {isLocal ? AbsolutePath(fileOrUrl) : fileOrUrl}).has_value();
}

bool ShellOpenWebPage(const std::string& url) {
    const QString scheme = QUrl(QString::fromStdString(url)).scheme();
    return (scheme == "http" || scheme == "https") && ShellOpenDocument(url);
}
