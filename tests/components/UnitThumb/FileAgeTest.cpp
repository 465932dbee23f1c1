#include <gmock/gmock.h>

#include "components/UnitThumb/FileAge.h"
#include "platform/system/Files.h"
#include "tests/support/Commands.h"

namespace {

/// The sandbox keeps UTC, so local time is UTC here.
TEST(FileAge, PacksTheTimeOfLastWritingAsADosDateAndTime) {
    ASSERT_TRUE(ReplaceFile("a.jpg", "a"));
    for (const auto& [moment, expected] : std::vector<std::pair<std::string, std::int32_t>>{
             {"2024-03-05 17:07:09", (44 << 25 | 3 << 21 | 5 << 16 | 17 << 11 | 7 << 5 | 4)},
             {"2024-03-05 17:07:08", (44 << 25 | 3 << 21 | 5 << 16 | 17 << 11 | 7 << 5 | 4)},
             {"1980-01-01 00:00:00", (1 << 21 | 1 << 16)},
             {"1970-06-01 12:00:00", (1 << 21 | 1 << 16)},
             {"2100-12-31 23:59:59",
              static_cast<std::int32_t>(120U << 25 | 12 << 21 | 31 << 16 | 23 << 11 | 59 << 5 | 29)},
             {"2200-01-01 00:00:00",
              static_cast<std::int32_t>(127U << 25 | 12 << 21 | 31 << 16 | 23 << 11 | 59 << 5 | 29)}}) {
        OutputOf({"touch", "-m", "-d", moment + " UTC", "a.jpg"});
        EXPECT_EQ(FileAge("a.jpg"), expected) << moment;
    }
    EXPECT_LT(FileAge("a.jpg"), 0) << "a year past 2043 sets the sign";
    ASSERT_TRUE(CreateFolders("folder"));
    EXPECT_EQ(FileAge("folder"), -1);
    EXPECT_EQ(FileAge("missing.jpg"), -1);
}

}  // namespace
