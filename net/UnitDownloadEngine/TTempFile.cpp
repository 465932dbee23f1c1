#include "net/UnitDownloadEngine/TTempFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "net/UnitDownloadEngine/EDownloadError.h"
#include "platform/system/Files.h"

namespace {

constexpr int OpenFlags = O_RDWR | O_NOFOLLOW;

/// Waiting for the disk blocks the program. For a larger file that is only worth it when an old one is at stake.
constexpr std::int64_t MaxAlwaysSyncedSize = 16 * 1024 * 1024;

}  // namespace

std::unique_ptr<TTempFile> TTempFile::Reuse(const std::string& target) {
    TFileHandle file = FileExists(NameFor(target)) ? TFileHandle::Open(NameFor(target), OpenFlags) : TFileHandle();
    return file ? std::make_unique<TTempFile>(target, std::move(file)) : nullptr;
}

std::unique_ptr<TTempFile> TTempFile::Create(const std::string& target) {
    auto created = std::make_unique<TTempFile>(target, TFileHandle());
    created->FFile = TFileHandle::Open(NameFor(target), OpenFlags | O_CREAT | O_TRUNC);
    created->Check(TFileResult::Of(static_cast<bool>(created->FFile)));
    return created;
}

void TTempFile::FillWithBlanks(std::int64_t size) {
    const std::string blanks(102400, '\0');
    for (std::int64_t position = 0; position < size; position += std::ssize(blanks)) {
        Write(position, std::string_view(blanks).substr(0, size - position));
    }
}

void TTempFile::Resize(std::int64_t size) {
    Check(TFileResult::Of(ftruncate(FFile.Descriptor(), size) == 0));
}

void TTempFile::CutTo(std::int64_t size) {
    if (std::cmp_greater(FFile.Size(), size)) {
        Resize(size);
    }
}

void TTempFile::Write(std::int64_t position, std::string_view bytes) {
    Check(FFile.WriteAt(position, bytes));
}

void TTempFile::ReplaceTarget(std::optional<std::chrono::sys_seconds> date) {
    if (date) {
        const std::array<timespec, 2> times{{{.tv_nsec = UTIME_OMIT}, {.tv_sec = date->time_since_epoch().count()}}};
        futimens(FFile.Descriptor(), times.data());
    }
    struct stat old {};
    const bool replaces = stat(FTarget.c_str(), &old) == 0;
    if (replaces && !S_ISREG(old.st_mode)) {
        Check(TFileResult(std::errc::file_exists));
    }
    if (replaces || std::cmp_less_equal(FFile.Size(), MaxAlwaysSyncedSize)) {
        Check(TFileResult::Of(fsync(FFile.Descriptor()) == 0));
    }
    Check(TFileResult::Of(std::rename(Name().c_str(), FTarget.c_str()) == 0));
}

void TTempFile::Check(const TFileResult& result) const {
    if (!result) {
        throw EDownloadError("Cannot write " + FTarget + ": " + result.Reason());
    }
}
