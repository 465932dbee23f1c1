#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/UnitDownloadEngine/TBlockMap.h"

/// What is left of a range.
struct TRange {
    std::int64_t Position = 0;        ///< the next byte to write
    std::optional<std::int64_t> End;  ///< the last one; none when the range runs to the end of an unknown length
};

/// Cuts a job's content into ranges, and follows their progress. All of it lies in the job's keys and its block map.
///
/// Ranges are numbered from 1, and a complete one gives its number to the next.
class TRanges {
public:
    TRanges(TJobItem& job, TBlockMap& map) : FJob(job), FMap(map) {}

    /// 0 when it is unknown.
    std::int64_t ContentLength() const;

    int Count() const;
    TRange Get(int range) const;

    /// Forgets all progress, and plans for a content of that length.
    void Restart(std::int64_t contentLength, std::int64_t rangeSize);

    /// An interrupted range, or else a new one; 0 when none is left. A server that does not accept ranges can only
    /// send the whole content, so that is the only range there is, and it always begins anew.
    int AssignRange(bool acceptsRanges);

    /// Counts bytes that were written at the range's position. True when they complete it.
    bool AdvanceRange(int range, std::int64_t count);

    /// For a content of unknown length, which ends where the server says.
    void MarkComplete(int range);

    /// Makes every range that is still in progress an interrupted one, and answers how many there were.
    int MarkProgressUncomplete();

    /// The length of the content, once all ranges are complete.
    std::int64_t FinalLength() const;

    void ClearProgressKeys();

private:
    int FindRange(std::string_view status) const;
    void Rewind(int range);
    int PlanOpenRange();
    int PlanRange(bool acceptsRanges);
    std::optional<TByteSpan> NextSpan(std::int64_t rangeSize);
    void DeleteRanges();

    TJobItem& FJob;
    TBlockMap& FMap;
};
