#include "platform/system/Files.h"

#include <algorithm>
#include <filesystem>
#include <tuple>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/system/TAtomicFile.h"

namespace fs = std::filesystem;

namespace {

/// The system would read a path only up to a NUL, and so find another file than the one named.
fs::file_type TypeOf(const std::string& path) {
    std::error_code error;
    return path.find('\0') == std::string::npos ? fs::status(path, error).type() : fs::file_type::not_found;
}

/// Programs lock with flock(2) or with fcntl(2), and neither kind sees the other.
bool CanLock(const TFileHandle& file) {
    struct flock wholeFile = {.l_type = F_WRLCK, .l_whence = SEEK_SET};
    return flock(file.Descriptor(), LOCK_EX | LOCK_NB) == 0 && fcntl(file.Descriptor(), F_OFD_SETLK, &wholeFile) == 0;
}

}  // namespace

bool FileExists(const std::string& path) {
    return TypeOf(path) == fs::file_type::regular;
}

bool FolderExists(const std::string& path) {
    return TypeOf(path) == fs::file_type::directory;
}

bool IsFileLocked(const std::string& path) {
    if (!FileExists(path)) {
        return false;
    }
    const TFileHandle file = TFileHandle::Open(path, O_RDWR | O_NONBLOCK);
    return !file || !CanLock(file);
}

std::optional<std::string> ReadFile(const std::string& path) try {
    const TFileHandle file = TFileHandle::OpenToRead(path);
    if (!file) {
        return std::nullopt;
    }
    std::string bytes(file.Size(), '\0');
    const std::int64_t count = file.Read(bytes);
    if (count < 0) {
        return std::nullopt;
    }
    bytes.resize(static_cast<std::size_t>(count));
    return bytes;
} catch (const std::bad_alloc&) {
    return std::nullopt;
}

TFileResult ReplaceFile(const std::string& path, std::string_view bytes) {
    TAtomicFile file(path);
    file.Write(bytes);
    return file.Commit();
}

TFileResult MakeExecutable(const std::string& path) {
    std::error_code error;
    fs::permissions(path, fs::perms::owner_exec, fs::perm_options::add, error);
    return TFileResult(static_cast<std::errc>(error.value()));
}

TFileResult AppendToFile(const std::string& path, std::string_view bytes) {
    const TFileHandle file = TFileHandle::Open(path, O_WRONLY | O_APPEND | O_NONBLOCK);
    if (!file) {
        return TFileResult::Of(false);
    }
    const auto oldSize = static_cast<off_t>(file.Size());
    const TFileResult result = file.Write(bytes);
    if (!result) {
        std::ignore = ftruncate(file.Descriptor(), oldSize);
    }
    return result;
}

bool DeleteFile(const std::string& path) {
    return path.find('\0') == std::string::npos && unlink(path.c_str()) == 0;
}

bool CreateFolders(const std::string& path) {
    std::error_code error;
    if (path.find('\0') == std::string::npos) {
        fs::create_directories(path, error);
    }
    return FolderExists(path);
}

std::vector<std::string> FileNamesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (FileExists(entry->path())) {
            names.push_back(entry->path().filename());
        }
    }
    std::ranges::sort(names);
    return names;
}
