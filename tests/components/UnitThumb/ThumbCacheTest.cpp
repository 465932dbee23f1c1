#include <gmock/gmock.h>

#include "components/UnitThumb/ThumbCache.h"

using testing::ElementsAre;
using testing::Optional;

namespace {

std::string Number(std::uint32_t value) {
    return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
            static_cast<char>(value >> 24)};
}

std::string String(std::string_view text) {
    return Number(text.size()) + std::string(text);
}

std::string Entry(std::string_view name, std::string_view age = "1", std::string_view preview = "") {
    return String(name) + String(age) + String(preview);
}

std::string Cache(std::uint32_t count, const std::string& entries, std::uint32_t version = 1) {
    return String(std::string_view("\0ThumbBag", 9)) + Number(version) + Number(count) + entries;
}

TEST(ThumbCache, KeepsItsBytesFromWriterToReader) {
    const std::vector<TThumbCacheEntry> entries{
        {"a.jpg", "1234", "hexbin2:/FFD8"}, {"b b.png", "-5", ""}, {"ção.gif", "0", std::string(70000, 'x')}};
    const std::string bytes = WriteThumbCache(entries);
    EXPECT_EQ(bytes.substr(0, 21), Cache(3, ""));
    EXPECT_EQ(bytes.substr(21, 4), Number(5));
    EXPECT_THAT(ReadThumbCache(bytes), Optional(entries));
    EXPECT_THAT(ReadThumbCache(WriteThumbCache({})), Optional(std::vector<TThumbCacheEntry>()));
}

TEST(ThumbCache, EndsAfterAnyWholeEntryEvenWhenItsCountPromisedMore) {
    EXPECT_THAT(ReadThumbCache(Cache(1'000'000'000, Entry("a.jpg", "7", "P"))),
                Optional(ElementsAre(TThumbCacheEntry{"a.jpg", "7", "P"})));
    EXPECT_THAT(ReadThumbCache(Cache(1, Entry("a.jpg") + Entry("b.jpg"))),
                Optional(ElementsAre(TThumbCacheEntry{"a.jpg", "1", ""})))
        << "what lies beyond the count is not read";
    EXPECT_THAT(ReadThumbCache(Cache(2, Entry("a.jpg", "1") + Entry("a.jpg", "2"))),
                Optional(ElementsAre(TThumbCacheEntry{"a.jpg", "1", ""})))
        << "a name twice";
}

TEST(ThumbCache, IgnoresAFileOfAnotherKindOrADamagedOne) {
    const std::string whole = Cache(2, Entry("a.jpg") + Entry("b.jpg", "1", "PREVIEW"));
    for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
             {"empty", ""},
             {"header without its zero byte", String("ThumbBag") + Number(1) + Number(0)},
             {"header of another length", String(std::string_view("\0ThumbBag\0", 10)) + Number(1) + Number(0)},
             {"version 2", Cache(0, "", 2)},
             {"no count", Cache(0, "").substr(0, 19)},
             {"cut inside the last entry", whole.substr(0, whole.size() - 1)},
             {"cut inside a length", whole.substr(0, whole.size() - 9)},
             {"a length past the end", Cache(1, Number(0xFFFFFFFF) + "a.jpg")},
             {"a length one past the end", Cache(1, String("a.jpg") + String("1") + Number(8) + "PREVIEW")},
             {"a name that climbs out", Cache(1, Entry("../a.jpg"))},
             {"a name with a folder", Cache(1, Entry("sub/a.jpg"))},
             {"an absolute name", Cache(1, Entry("/etc/passwd"))},
             {"a backslash", Cache(1, Entry("..\\a.jpg"))},
             {"the parent", Cache(1, Entry(".."))},
             {"an empty name", Cache(1, Entry(""))},
             {"a control character", Cache(1, Entry(std::string("a\0.jpg", 6)))},
             {"a good entry, then a bad one", Cache(2, Entry("a.jpg") + Entry("../b.jpg"))}}) {
        EXPECT_EQ(ReadThumbCache(bytes), std::nullopt) << name;
    }
}

}  // namespace
