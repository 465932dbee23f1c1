#include <bit>
#include <cstdlib>

#include <gtest/gtest.h>
#include <zlib.h>

#include "platform/system/Clock.h"
#include "platform/system/Prompts.h"
#include "platform/system/Random.h"
#include "platform/system/TLibrary.h"

namespace {

TEST(Clock, TheBiasIncludesDaylightSaving) {
    const auto biasIn = [](const char* zone, int month) {
        setenv("TZ", zone, 1);
        return ReadTimeZoneBias(std::chrono::sys_days(std::chrono::year(2024) / month / 15));
    };
    EXPECT_EQ(biasIn("Europe/Lisbon", 1), 0);
    EXPECT_EQ(biasIn("Europe/Lisbon", 7), -60);
    EXPECT_EQ(biasIn("America/Sao_Paulo", 7), 180);
    EXPECT_EQ(biasIn("UTC", 7), 0);
}

TEST(Random, AllSixtyFourBitsVary) {
    std::uint64_t differing = 0;
    for (int draw = 0; draw < 100; ++draw) {
        const auto value = static_cast<std::uint64_t>(Random64());
        differing |= value ^ std::rotl(value, 1);
    }
    EXPECT_EQ(differing, UINT64_MAX);
}

TEST(Prompts, WithoutADisplayTheyGoToStandardErrorAndAreDeclined) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(ShowMessageBox("", TMessageKind::YesNo), TMessageButton::Ok);
    EXPECT_EQ(ShowMessageBox("Done."), TMessageButton::Ok);
    EXPECT_EQ(ShowMessageBox("Overwrite?", TMessageKind::YesNo), TMessageButton::No);
    EXPECT_EQ(AskSecret("PIN?"), std::nullopt);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Done.\nOverwrite?\nPIN?\n");
}

TEST(Library, RecordsWhatIsMissing) {
    decltype(&zlibVersion) version = nullptr;
    TLibrary library;
    EXPECT_FALSE(library.Load("libmissing.so"));
    library.Bind(version, "zlibVersion");
    EXPECT_EQ(library.State(), TLibraryState::FileMissing);

    ASSERT_TRUE(library.Load("libz.so.1"));
    library.Bind(version, "zlibVersion");
    EXPECT_EQ(library.State(), TLibraryState::Ready);
    EXPECT_STREQ(version(), ZLIB_VERSION);

    library.Bind(version, "first");
    library.Bind(version, "second");
    EXPECT_EQ(version, nullptr);
    EXPECT_EQ(library.State(), TLibraryState::EntryMissing);
    EXPECT_EQ(library.MissingEntries(), "first,second");
}

}  // namespace
