#include "components/UnitThumb/ThumbCache.h"

#include <unordered_set>

#include "platform/system/Paths.h"

namespace {

constexpr std::string_view Header{"\0ThumbBag", 9};
constexpr std::uint32_t Version = 1;

/// Reads from the front of the bytes, and never past their end.
class TCacheReader {
public:
    explicit TCacheReader(std::string_view bytes) : FRest(bytes) {}

    bool AtEnd() const { return FRest.empty(); }

    std::optional<std::uint32_t> Number() {
        if (FRest.size() < 4) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (int n = 3; n >= 0; --n) {
            value = value << 8 | static_cast<unsigned char>(FRest[n]);
        }
        FRest.remove_prefix(4);
        return value;
    }

    std::optional<std::string_view> String() {
        const std::optional<std::uint32_t> length = Number();
        if (!length || *length > FRest.size()) {
            return std::nullopt;
        }
        const std::string_view text = FRest.substr(0, *length);
        FRest.remove_prefix(*length);
        return text;
    }

private:
    std::string_view FRest;
};

std::optional<TThumbCacheEntry> ReadEntry(TCacheReader& reader) {
    const std::optional<std::string_view> name = reader.String();
    if (!name || !IsPlainFileName(*name)) {
        return std::nullopt;
    }
    const std::optional<std::string_view> age = reader.String();
    const std::optional<std::string_view> preview = age ? reader.String() : std::nullopt;
    if (!age || !preview) {
        return std::nullopt;
    }
    return TThumbCacheEntry{std::string(*name), std::string(*age), std::string(*preview)};
}

void AppendNumber(std::string& bytes, std::uint64_t value) {
    for (int n = 0; n < 4; ++n) {
        bytes += static_cast<char>(value >> (8 * n) & 0xFF);
    }
}

void AppendString(std::string& bytes, std::string_view text) {
    AppendNumber(bytes, text.size());
    bytes += text;
}

}  // namespace

std::optional<std::vector<TThumbCacheEntry>> ReadThumbCache(std::string_view bytes) {
    if (bytes.size() > MaxThumbCacheSize) {
        return std::nullopt;
    }
    TCacheReader reader(bytes);
    const std::optional<std::string_view> header = reader.String();
    const std::optional<std::uint32_t> version = header == Header ? reader.Number() : std::nullopt;
    std::optional<std::uint32_t> count = version == Version ? reader.Number() : std::nullopt;
    if (!count) {
        return std::nullopt;
    }
    std::vector<TThumbCacheEntry> entries;
    std::unordered_set<std::string> names;
    for (; *count > 0 && !reader.AtEnd(); --*count) {
        std::optional<TThumbCacheEntry> entry = ReadEntry(reader);
        if (!entry) {
            return std::nullopt;
        }
        if (names.insert(entry->Name).second) {
            entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

std::string WriteThumbCache(const std::vector<TThumbCacheEntry>& entries) {
    std::string bytes;
    AppendString(bytes, Header);
    AppendNumber(bytes, Version);
    AppendNumber(bytes, entries.size());
    for (const TThumbCacheEntry& entry : entries) {
        AppendString(bytes, entry.Name);
        AppendString(bytes, entry.Age);
        AppendString(bytes, entry.Preview);
    }
    return bytes;
}
