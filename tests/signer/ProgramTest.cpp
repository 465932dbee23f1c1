// The program as a process of its own, worked from outside, and the demonstration around it.

#include <filesystem>

#include <gmock/gmock.h>

#include "platform/system/Files.h"
#include "tests/support/Desktop.h"
#include "tests/support/TSandbox.h"
#include "tests/support/TTestPki.h"
#include "tests/support/Waiting.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

constexpr const char* PreferencesFile = ".local/share/Morvanta/Sign/Prefs.xml";

TEST(SignerProgram, QuitsOnItsMessageEvenBehindADialog) {
    TTestPki pki;
    pki.InstallPersonal(pki.NewSigner("Ana", pki.NewRoot("Root")));
    const std::string program = CopyOfProgram("sign");
    ASSERT_TRUE(ReplaceFile("programs/Language.cfg", "eg\r\n"));
    TBackgroundProcess signer({program});

    const std::string window = WindowNamed("^Morvanta Sign vs 1.00 BETA$");
    ASSERT_TRUE(WaitUntil([&] {
        RunCommand({"xdotool", "key", "--window", window, "Return"});
        return RunCommand({"xdotool", "search", "--name", "Select original file to be signed"}).Status == 0;
    }));
    EXPECT_EQ(StatusAfter(signer, PostMessageCommand("MorvantaSign.Quit")), 0);
    EXPECT_TRUE(FileExists(PreferencesFile));
}

TEST(SignerProgram, RunsWithoutABusAndIgnoresOverridesInTheCurrentFolder) {
    ASSERT_TRUE(ReplaceFile("PT_TXT_MAIN.res", "0001=Planted"));
    TBackgroundProcess signer({"env", "-u", "DBUS_SESSION_BUS_ADDRESS", CopyOfProgram("sign")});

    const std::string window = WindowNamed("Morvanta Sign|Planted");
    EXPECT_EQ(OutputOf({"xdotool", "getwindowname", window}), "Morvanta Sign vs 1.00 BETA\n");
    EXPECT_EQ(StatusAfter(signer, {"xdotool", "key", "alt+F4"}), 0);
    EXPECT_TRUE(FileExists(PreferencesFile));
}

TEST(Demonstration, WithoutADisplaySignsStampsAndVerifiesInsideItsProfile) {
    fs::create_directory("build");
    fs::create_directory_symlink(BuiltProgram(""), "build/bin");
    const TCommandResult run = RunCommand({"env", "-u", "DISPLAY", "MORVANTA_BUILD=build", SourceFile("scripts/run")});

    EXPECT_EQ(run.Status, 0) << run.Errors;
    EXPECT_THAT(run.Output, HasSubstr("Timestamp: OK\nVerdict: OK\n"));
    EXPECT_FALSE(FolderExists(".local/share/Morvanta"));
    const std::string profile = fs::absolute("build/demo");
    EXPECT_TRUE(WaitUntil([&] { return RunCommand({"pgrep", "--full", profile}).Status == 1; }));
}

}  // namespace
