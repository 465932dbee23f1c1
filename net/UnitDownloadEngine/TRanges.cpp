#include "net/UnitDownloadEngine/TRanges.h"

#include <algorithm>

#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "net/UnitDownloadEngine/TJobItem.h"

namespace {

constexpr std::string_view InProgress = "progress";
constexpr std::string_view Uncomplete = "uncomplete";
constexpr std::string_view Complete = "complete";

std::string Key(int range, std::string_view field) {
    return ("Download.Ranges." + std::to_string(range) + ".").append(field);
}

}  // namespace

std::int64_t TRanges::ContentLength() const {
    return FJob.Size("Download.Content-Length");
}

int TRanges::Count() const {
    return FJob.Integer("Download.Ranges.Count");
}

TRange TRanges::Get(int range) const {
    const std::int64_t end = FJob.Size(Key(range, "End"));
    const bool isOpen = end <= 0 && ContentLength() == 0;
    return {FJob.Size(Key(range, "Position")), isOpen ? std::nullopt : std::optional(end)};
}

void TRanges::Restart(std::int64_t contentLength, std::int64_t rangeSize) {
    DeleteRanges();
    FJob.SetInteger("Download.Ranges.Count", 0);
    FJob.SetSize("Download.Content-Length", contentLength);
    FJob.SetSize("Download.DownloadedSize", 0);
    FJob.SetSize("Download.RangeSize", rangeSize);
    FJob.SetSize("Download.NextRangeStart", 0);
    FMap.Restart(contentLength);
}

int TRanges::AssignRange(bool acceptsRanges) {
    int range = FindRange(Uncomplete);
    if (range == 0) {
        range = ContentLength() == 0 ? PlanOpenRange() : PlanRange(acceptsRanges);
    } else if (!acceptsRanges) {
        Rewind(range);
    }
    if (range != 0) {
        FJob.SetValue(Key(range, "Status"), InProgress);
    }
    return range;
}

int TRanges::FindRange(std::string_view status) const {
    for (int range = 1, count = Count(); range <= count; ++range) {
        if (FJob.Value(Key(range, "Status")) == status) {
            return range;
        }
    }
    return 0;
}

void TRanges::Rewind(int range) {
    FJob.SetSize(Key(range, "Position"), 0);
    FJob.SetSize("Download.DownloadedSize", 0);
}

int TRanges::PlanOpenRange() {
    if (Count() > 0) {
        return 0;
    }
    FJob.SetSize(Key(1, "Start"), 0);
    FJob.SetSize(Key(1, "Position"), 0);
    if (const std::int64_t limit = FJob.Size("LimitSize"); limit > 0) {
        FJob.SetSize(Key(1, "End"), limit);
    }
    FJob.SetInteger("Download.Ranges.Count", 1);
    return 1;
}

int TRanges::PlanRange(bool acceptsRanges) {
    const std::int64_t length = ContentLength();
    const std::optional<TByteSpan> next =
        NextSpan(acceptsRanges ? FJob.Size("Download.RangeSize") : length + BlockSize);
    if (!next) {
        return 0;
    }
    const TByteSpan span =
        acceptsRanges ? TByteSpan{next->Start, std::min(next->End, length - 1)} : TByteSpan{0, length - 1};
    const int reusable = FindRange(Complete);
    const int range = reusable != 0 ? reusable : Count() + 1;
    FJob.SetSize(Key(range, "Start"), span.Start);
    FJob.SetSize(Key(range, "Position"), span.Start);
    FJob.SetSize(Key(range, "End"), span.End);
    FJob.SetInteger("Download.Ranges.Count", std::max(range, Count()));
    FJob.SetSize("Download.NextRangeStart", std::max(span.End + 1, FJob.Size("Download.NextRangeStart")));
    return range;
}

/// Where there is a map, it alone says what is missing: it is never older than the keys.
std::optional<TByteSpan> TRanges::NextSpan(std::int64_t rangeSize) {
    const std::int64_t start = FJob.Size("Download.NextRangeStart");
    const std::optional<TByteSpan> span = FMap.Text().empty()
                                              ? TByteSpan{start, start + std::max<std::int64_t>(rangeSize, 1) - 1}
                                              : FMap.RangeFromMap(rangeSize);
    if (span && span->Start >= ContentLength()) {
        FMap.MarkWrittenBlocks(span->Start, 0);  // the last block may cover no byte
        return std::nullopt;
    }
    return span;
}

bool TRanges::AdvanceRange(int range, std::int64_t count) {
    const auto [position, end] = Get(range);
    DownloadLog("Writing " + std::to_string(count) + " bytes at " + std::to_string(position) + " of range " +
                std::to_string(range));
    FMap.MarkWrittenBlocks(position, count);
    FJob.SetSize(Key(range, "Position"), position + count);
    FJob.SetSize("Download.DownloadedSize", FJob.Size("Download.DownloadedSize") + count);
    const bool complete = end && position + count > *end;
    if (complete) {
        MarkComplete(range);
    }
    return complete;
}

void TRanges::MarkComplete(int range) {
    FJob.SetValue(Key(range, "Status"), Complete);
}

int TRanges::MarkProgressUncomplete() {
    int marked = 0;
    for (int range = 1, count = Count(); range <= count; ++range) {
        if (FJob.Value(Key(range, "Status")) == InProgress) {
            FJob.SetValue(Key(range, "Status"), Uncomplete);
            ++marked;
        }
    }
    return marked;
}

std::int64_t TRanges::FinalLength() const {
    return ContentLength() > 0 ? ContentLength() : Get(1).Position;
}

void TRanges::ClearProgressKeys() {
    if (FJob.Size("Content-Length") == 0) {
        FJob.SetSize("Content-Length", FinalLength());
    }
    DeleteRanges();
    for (const char* key : {"Download.DownloadedSize", "Download.Sockets", "Download.RangeSize",
                            "Download.NextRangeStart", "Download.Ranges.Count", "Download.EstimatedTime"}) {
        FJob.DeleteKey(key);
    }
    FMap.DeleteMap();
}

void TRanges::DeleteRanges() {
    for (int range = Count(); range > 0; --range) {
        for (const char* field : {"Start", "Position", "End", "Status"}) {
            FJob.DeleteKey(Key(range, field));
        }
    }
}
