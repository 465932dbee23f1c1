#include <gmock/gmock.h>

#include "core/UnitVersion.h"
#include "platform/system/Files.h"
#include "tests/support/TSandbox.h"

namespace {

TEST(Version, FollowsItsFormat) {
    struct TCase {
        TVersionNumbers Numbers;
        std::string_view Format;
        std::string_view Text;
    };
    for (const auto& [numbers, format, text] : {
             TCase{{1, 2, 3, 4}, "%d.%.2d", "1.02"},
             TCase{{1, 2, 3, 4}, "%i%i%d%i", "3"},
             TCase{{1, 2, 3, 65535}, "%D %d %d %d %d", "1 2 3 65535 0"},
             TCase{{1, 2, 3, 400}, "[%3d][%-3d][%4.2d][%.2d]", "[  1][2  ][  03][400]"},
             TCase{{1, 26, 0, 27}, "%a%A%a%A", "aZ?"},
             TCase{{5, 0, 0, 0}, "%d%t.%d.%d", "5"},
             TCase{{5, 0, 7, 0}, "%d%T.%d.%d.%d", "5.0.7"},
             TCase{{5, 0, 2, 9}, "%d%t.%d%a %i beta", "5.0b"},
             TCase{{1, 2, 3, 4}, "%I data %d 100%", "%I data 1 100%"},
             TCase{{1, 2, 3, 4}, "%s%nd %d %.2", "%s%nd 2 %.2"},
         }) {
        EXPECT_EQ(TFileVersionInfo(numbers).Format(format), text) << format;
    }
}

TEST(Version, WithoutOneThereIsNoText) {
    EXPECT_FALSE(TFileVersionInfo().HasInfo());
    EXPECT_EQ(TFileVersionInfo().Format("version %d"), "");
}

TEST(Version, OfTheProgramIsThatOfTheProject) {
    EXPECT_THAT(ReadFile(SourceFile("CMakeLists.txt")).value_or(""),
                testing::HasSubstr(ProgramVersionText("project(Morvanta VERSION %d.%d.%d.%d ")));
}

}  // namespace
