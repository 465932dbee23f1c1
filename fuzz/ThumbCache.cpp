#include "components/UnitThumb/ThumbCache.h"

#include "fuzz/Fuzz.h"
#include "platform/system/Paths.h"

// The reader takes no more than the file holds, its names stay inside the folder, and what it reads survives writing.
void Fuzz(std::string_view input) {
    const std::optional<std::vector<TThumbCacheEntry>> entries = ReadThumbCache(input);
    if (!entries) {
        return;
    }
    const std::string written = WriteThumbCache(*entries);
    Require(written.size() <= input.size());
    Require(ReadThumbCache(written) == entries);
    for (const TThumbCacheEntry& entry : *entries) {
        Require(IsPlainFileName(entry.Name));
    }
}
