#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The cache file "thumbs.dat" of a folder keeps the thumbnails of its pictures, so that a later visit does not read the
// pictures again. It is little-endian; a string is a 32-bit byte count and the bytes:
//
//     string "\0ThumbBag", UInt32 version = 1, UInt32 count, then count times: string name, string age, string preview

/// One picture of the folder: its file name, its file's age as decimal text, and its thumbnail as encoded picture text
/// (empty when it has none).
struct TThumbCacheEntry {
    std::string Name;
    std::string Age;
    std::string Preview;

    bool operator==(const TThumbCacheEntry&) const = default;
};

/// A cache file larger than this is not read: a folder would need tens of thousands of pictures to fill it.
inline constexpr std::uint64_t MaxThumbCacheSize = 256 * 1024 * 1024;

/// The entries of a cache file. None for a file of another kind or version, and for a damaged one: a string longer
/// than what is left of the file, an entry cut short, or a name that is not a plain file name. A file may end after
/// any whole entry, even when its count promised more.
std::optional<std::vector<TThumbCacheEntry>> ReadThumbCache(std::string_view bytes);

/// The bytes of a cache file of these entries.
std::string WriteThumbCache(const std::vector<TThumbCacheEntry>& entries);
