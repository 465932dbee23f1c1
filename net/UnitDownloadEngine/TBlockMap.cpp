#include "net/UnitDownloadEngine/TBlockMap.h"

#include <algorithm>

#include <fcntl.h>

#include "net/UnitDownloadEngine/CheckSums.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "net/UnitDownloadEngine/TJobItem.h"
#include "platform/system/Files.h"

namespace {

std::size_t BlockCount(std::int64_t contentLength) {
    return contentLength / BlockSize + 1;
}

}  // namespace

void TBlockMap::Restart(std::int64_t contentLength) {
    DeleteMap();
    FContentLength = contentLength;
    if (contentLength > 0 && !FJob.Flag("AvoidMapping")) {
        WriteMap(std::string(BlockCount(contentLength), static_cast<char>(TBlockState::Missing)));
    }
}

void TBlockMap::Resume(std::int64_t contentLength) {
    FContentLength = contentLength;
    if (FMap.empty() && contentLength > 0 && !FJob.Flag("AvoidMapping")) {
        ReadMap();
    }
    if (FMap.size() != BlockCount(contentLength)) {
        Restart(contentLength);
    }
}

void TBlockMap::ReadMap() {
    FMap = ReadFile(FJob.JobSideFileName("map")).value_or("");
    FFile = TFileHandle::Open(FJob.JobSideFileName("map"), O_WRONLY | O_NOFOLLOW);
    DownloadLog("Mapping: read (" + FMap + ")");
}

/// A side file that cannot be written costs only the resuming: this download goes by the map in memory.
void TBlockMap::WriteMap(std::string map) {
    FMap = std::move(map);
    FFile = TFileHandle::Open(FJob.JobSideFileName("map"), O_WRONLY | O_CREAT | O_EXCL);
    FFile.Write(FMap);
    DownloadLog("Mapping: write (" + FMap + ")");
}

void TBlockMap::DeleteMap() {
    FMap.clear();
    FFile = {};
    if (DeleteFile(FJob.JobSideFileName("map"))) {
        DownloadLog("Mapping: Deleting map info.");
    }
}

void TBlockMap::SetMapBlock(std::size_t index, TBlockState state) {
    FMap[index] = static_cast<char>(state);
    FFile.WriteAt(static_cast<std::int64_t>(index), {&FMap[index], 1});
    DownloadLog("Mapping: setblock (" + std::to_string(index) + ")");
}

bool TBlockMap::Is(std::size_t index, TBlockState state) const {
    return index < FMap.size() && FMap[index] == static_cast<char>(state);
}

std::optional<TByteSpan> TBlockMap::RangeFromMap(std::int64_t rangeSize) {
    DownloadLog("Mapping: Preparing range from map.");
    const std::size_t first = FMap.find(static_cast<char>(TBlockState::Missing));
    if (first == std::string::npos) {
        DownloadLog("   Range not prepared!");
        return std::nullopt;
    }
    const std::size_t count = std::max<std::int64_t>(1, rangeSize / BlockSize);
    DownloadLog("   MapPoints: " + std::to_string(count));
    std::size_t next = first;
    while (next - first < count && Is(next, TBlockState::Missing)) {
        SetMapBlock(next++, TBlockState::Assigned);
    }
    return TByteSpan{static_cast<std::int64_t>(first) * BlockSize, static_cast<std::int64_t>(next) * BlockSize};
}

void TBlockMap::MarkWrittenBlocks(std::int64_t position, std::int64_t count) {
    const std::int64_t reached = position + count;
    const std::int64_t last = std::min(reached / BlockSize, std::ssize(FMap) - 1);
    for (std::int64_t block = position / BlockSize; block <= last; ++block) {
        if (std::min((block + 1) * BlockSize, FContentLength) <= reached && !Is(block, TBlockState::Written)) {
            SetMapBlock(block, TBlockState::Written);
        }
    }
}

bool TBlockMap::CheckMap() {
    if (FJob.Flag("AvoidMapping")) {
        return true;
    }
    DownloadLog("Checking map success.");
    CompareCheckSums();
    bool complete = true;
    for (std::size_t index = 0; index < FMap.size(); ++index) {
        if (!Is(index, TBlockState::Written)) {
            SetMapBlock(index, TBlockState::Missing);
            complete = false;
        }
    }
    DownloadLog(complete ? "Mapping: Succeeded!" : "Mapping: Failed!");
    if (complete) {
        FJob.SetValue("Download.Ratio", "100%");
    }
    return complete;
}

void TBlockMap::CompareCheckSums() {
    const std::string site = FJob.JobInfoRead("SiteCheckSums");
    const std::string file = FJob.JobInfoRead("FileCheckSums");
    DownloadLog("Mapping: Checking Blocks...");
    DownloadLog("   site=" + site);
    DownloadLog("   file=" + file);
    for (const std::size_t index : DifferingBlocks(site, file)) {
        if (index < FMap.size()) {
            DownloadLog("   Block " + std::to_string(index) + " is wrong.");
            SetMapBlock(index, TBlockState::Wrong);
            FJob.SetSize("Download.DownloadedSize", FJob.Size("Download.DownloadedSize") - BlockSize);
        }
    }
}
