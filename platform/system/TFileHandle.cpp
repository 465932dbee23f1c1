#include "platform/system/TFileHandle.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TFileResult TFileResult::Of(bool succeeded) {
    return succeeded ? TFileResult() : TFileResult(errno != 0 ? static_cast<std::errc>(errno) : std::errc::io_error);
}

TFileHandle::TFileHandle(TFileHandle&& other) noexcept : FDescriptor(std::exchange(other.FDescriptor, -1)) {}

TFileHandle& TFileHandle::operator=(TFileHandle&& other) noexcept {
    std::swap(FDescriptor, other.FDescriptor);
    return *this;
}

TFileHandle::~TFileHandle() {
    if (FDescriptor >= 0) {
        close(FDescriptor);
    }
}

TFileHandle TFileHandle::Open(const std::string& path, int flags, unsigned mode) {
    if (path.find('\0') != std::string::npos) {
        errno = EINVAL;
        return {};
    }
    return TFileHandle(open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode));
}

TFileHandle TFileHandle::OpenToRead(const std::string& path) {
    // Opening a device can have effects of its own, so look first; then look again, as the name may have moved.
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return {};
    }
    TFileHandle file = Open(path, O_RDONLY | O_NONBLOCK);
    if (!file || fstat(file.FDescriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        return {};
    }
    return file;
}

std::uint64_t TFileHandle::Size() const {
    struct stat status {};
    return fstat(FDescriptor, &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
}

std::int64_t TFileHandle::Read(std::span<char> buffer) const {
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        const ssize_t count = TEMP_FAILURE_RETRY(read(FDescriptor, &buffer[filled], buffer.size() - filled));
        if (count < 0) {
            return -1;
        }
        if (count == 0) {
            break;
        }
        filled += static_cast<std::size_t>(count);
    }
    return static_cast<std::int64_t>(filled);
}

TFileResult TFileHandle::Write(std::string_view bytes) const {
    while (!bytes.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(write(FDescriptor, bytes.data(), bytes.size()));
        if (count <= 0) {
            return TFileResult::Of(false);
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return {};
}

TFileResult TFileHandle::WriteAt(std::int64_t position, std::string_view bytes) const {
    return lseek(FDescriptor, position, SEEK_SET) == position ? Write(bytes) : TFileResult::Of(false);
}
