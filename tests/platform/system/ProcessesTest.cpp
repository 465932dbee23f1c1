#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "platform/system/Processes.h"
#include "tests/support/Waiting.h"

namespace fs = std::filesystem;

namespace {

void WriteScript(const std::string& path, const std::string& body) {
    fs::create_directories(fs::path(path).parent_path());
    ASSERT_TRUE(ReplaceFile(path, "#!/bin/sh\n" + body));
    fs::permissions(path, fs::perms::owner_all);
}

TEST(Processes, ArgumentsArriveUntouchedAndOutputIsRedirected) {
    WriteScript("my tools/show", R"(pwd; printf '[%s]' "$@")");
    const auto process = StartProcess("my tools/show", {"a", "b c", "", "$(touch hacked); > \"x\" *"}, "out put.txt");
    ASSERT_TRUE(process);
    ASSERT_TRUE(WaitUntil([&] { return !IsProcessRunning(process); }));
    EXPECT_EQ(ReadFile("out put.txt"), fs::absolute("my tools").string() + "\n[a][b c][][$(touch hacked); > \"x\" *]");
}

TEST(Processes, TellsARunningProgramFromAnEndedOrMissingOne) {
    WriteScript("bin/wait", "while [ ! -e go ]; do sleep 0.01; done");
    const auto process = StartProcess("bin/wait");
    EXPECT_TRUE(IsProcessRunning(process));
    ASSERT_TRUE(ReplaceFile("bin/go", ""));
    EXPECT_TRUE(WaitUntil([&] { return !IsProcessRunning(process); }));

    EXPECT_TRUE(StartProcess("true"));
    EXPECT_FALSE(StartProcess("no-such-program"));
    EXPECT_FALSE(StartProcess("bin/go"));
}

TEST(Processes, TheOpenerGetsFilesAsAbsolutePathsAndUrlsAsTheyAre) {
    WriteScript("bin/xdg-open", R"(echo "$1" > "$HOME/opened")");
    setenv("PATH", (fs::absolute("bin").string() + ":" + std::getenv("PATH")).c_str(), 1);
    ASSERT_TRUE(ReplaceFile("--help", ""));

    EXPECT_TRUE(ShellOpenDocument("--help"));
    EXPECT_TRUE(WaitUntil([] { return ReadFile("opened") == fs::absolute("--help").string() + "\n"; }));
    EXPECT_TRUE(ShellOpenDocument("http://help.invalid/?a=1&b=2"));
    EXPECT_TRUE(WaitUntil([] { return ReadFile("opened") == "http://help.invalid/?a=1&b=2\n"; }));
    EXPECT_FALSE(ShellOpenDocument("--missing"));
    EXPECT_FALSE(ShellOpenDocument(""));
}

TEST(Processes, OnlyAWebAddressOpensAsAWebPage) {
    WriteScript("bin/xdg-open", R"(echo "$1" > "$HOME/opened")");
    setenv("PATH", (fs::absolute("bin").string() + ":" + std::getenv("PATH")).c_str(), 1);
    const std::string delivered = fs::absolute("setup.jar");
    ASSERT_TRUE(ReplaceFile(delivered, ""));

    for (const std::string& address : {delivered, FileNameOf(delivered), "file://" + delivered, "other:" + delivered}) {
        EXPECT_FALSE(ShellOpenWebPage(address)) << address;
    }
    EXPECT_TRUE(ShellOpenWebPage("HTTPS://help.invalid/?a=1"));
    EXPECT_TRUE(WaitUntil([] { return ReadFile("opened") == "HTTPS://help.invalid/?a=1\n"; }));
}

}  // namespace
