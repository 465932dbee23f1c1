#include "platform/system/TAtomicFile.h"

#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/Paths.h"
#include "platform/system/Random.h"

namespace {

std::string FollowLinks(const std::string& path) {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(path, error);
    return error ? path : real.string();
}

std::string FolderHolding(const std::string& path) {
    return FolderOf(path) + ".";
}

/// Two programs may save the same file at once, so each draft has a name of its own.
std::string NewDraftName(const std::string& target) {
    return FolderOf(target) + "." + std::to_string(static_cast<std::uint64_t>(Random64())) + ".~tmp";
}

/// Renaming needs only the folder's permission, so the file's own is checked here, and for root as well.
TFileResult CheckReplaceable(const std::string& path, const struct stat& status) {
    if (!S_ISREG(status.st_mode)) {
        return TFileResult(S_ISDIR(status.st_mode) ? std::errc::is_a_directory : std::errc::operation_not_supported);
    }
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return TFileResult(std::errc::permission_denied);
    }
    return TFileResult::Of(access(path.c_str(), W_OK) == 0);
}

}  // namespace

TAtomicFile::TAtomicFile(const std::string& target, TOrigin origin)
    : FTarget(origin == Own ? FollowLinks(target) : target) {
    const bool isName = !target.empty() && target.find('\0') == std::string::npos;
    FResult = isName ? Begin(origin) : TFileResult(std::errc::invalid_argument);
}

TAtomicFile::~TAtomicFile() {
    if (!FDraftName.empty()) {
        unlink(FDraftName.c_str());
    }
}

void TAtomicFile::Write(std::string_view bytes) {
    if (FResult) {
        FResult = FDraft.Write(bytes);
    }
}

TFileResult TAtomicFile::Commit() {
    if (FResult) {
        FResult = Publish();
    }
    return FResult;
}

TFileResult TAtomicFile::Begin(TOrigin origin) {
    struct stat old {};
    if (lstat(FTarget.c_str(), &old) != 0 || S_ISLNK(old.st_mode)) {
        return CreateDraft(0666);
    }
    const unsigned permissions = old.st_mode & (origin == Own ? 0777 : 0666);
    TFileResult result = CheckReplaceable(FTarget, old);
    if (result) {
        result = CreateDraft(permissions);
    }
    if (result) {
        fchmod(FDraft.Descriptor(), permissions);  // undoes the umask; some file systems have no permissions
    }
    return result;
}

/// A draft without a name vanishes with the process, so a crash leaves nothing behind. Not every file system has them.
TFileResult TAtomicFile::CreateDraft(unsigned mode) {
    if (access("/proc/self/fd", X_OK) == 0) {
        FDraft = TFileHandle::Open(FolderHolding(FTarget), O_WRONLY | O_TMPFILE, mode);
    }
    if (!FDraft) {
        const std::string name = NewDraftName(FTarget);
        FDraft = TFileHandle::Open(name, O_WRONLY | O_CREAT | O_EXCL, mode);
        if (!FDraft) {
            return TFileResult::Of(false);
        }
        FDraftName = name;
    }
    return {};
}

TFileResult TAtomicFile::NameDraft() {
    const std::string source = "/proc/self/fd/" + std::to_string(FDraft.Descriptor());
    const std::string name = NewDraftName(FTarget);
    if (linkat(AT_FDCWD, source.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        return TFileResult::Of(false);
    }
    FDraftName = name;
    return {};
}

TFileResult TAtomicFile::Publish() {
    TFileResult result = TFileResult::Of(fsync(FDraft.Descriptor()) == 0);
    if (result && FDraftName.empty()) {
        result = NameDraft();
    }
    if (result) {
        result = TFileResult::Of(std::rename(FDraftName.c_str(), FTarget.c_str()) == 0);
    }
    if (result) {
        FDraftName.clear();
        FDraft = {};  // an open writer would keep a program from being started
        fsync(TFileHandle::Open(FolderHolding(FTarget), O_RDONLY | O_DIRECTORY).Descriptor());
    }
    return result;
}
