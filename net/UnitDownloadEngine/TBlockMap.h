#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/system/TFileHandle.h"

class TJobItem;

inline constexpr std::int64_t BlockSize = 51200;

enum class TBlockState : char { Missing = '.', Assigned = '-', Written = 'x', Wrong = '*' };

/// From the first byte to the last, which belongs to it.
struct TByteSpan {
    std::int64_t Start = 0;
    std::int64_t End = 0;

    bool operator==(const TByteSpan&) const = default;
};

/// What has become of each block of a job's content. Every change goes through to the job's "map" side file, from which
/// a later process resumes. A job with "AvoidMapping", or of unknown length, has an empty map.
class TBlockMap {
public:
    explicit TBlockMap(TJobItem& job) : FJob(job) {}

    const std::string& Text() const { return FMap; }

    /// Begins with all blocks missing.
    void Restart(std::int64_t contentLength);

    /// Goes on with the map that there is, or restarts when that does not fit the length.
    void Resume(std::int64_t contentLength);

    void DeleteMap();

    /// Assigns the first run of missing blocks, up to the range size but at least one block. The span ends on the first
    /// byte of the next block, so the caller cuts it to the content.
    std::optional<TByteSpan> RangeFromMap(std::int64_t rangeSize);

    /// Marks the blocks that are complete once these bytes follow what their range has written before.
    void MarkWrittenBlocks(std::int64_t position, std::int64_t count);

    /// True when every block is written and has the checksum that the host expects. All others are missing afterwards.
    bool CheckMap();

private:
    void ReadMap();
    void WriteMap(std::string map);
    void SetMapBlock(std::size_t index, TBlockState state);
    bool Is(std::size_t index, TBlockState state) const;
    void CompareCheckSums();

    TJobItem& FJob;
    std::string FMap;
    std::int64_t FContentLength = 0;
    TFileHandle FFile;
};
