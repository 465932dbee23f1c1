// The updater among the real programs, on a display.

#include "tests/updater/TUpdaterTest.h"

namespace {

using UpdaterOnTheDesktop = TUpdaterTest;

void WindowNamed(const std::string& pattern) {
    OutputOf({"timeout", "60", "xdotool", "search", "--sync", "--onlyvisible", "--name", pattern});
}

TEST_F(UpdaterOnTheDesktop, ShowsAMessageWithoutWaitingForTheUser) {
    AddSignChannel();
    Answer = HttpAnswer("<Reply><Files><File _length='9'>");
    EXPECT_EQ(RunCommand({Orbex}).Status, 0);
    EXPECT_NE(Scheduled(), "");

    WindowNamed("^Morvanta ORBEX$");
    EXPECT_TRUE(WaitUntil([] {
        RunCommand({"xdotool", "key", "Return"});
        return RunCommand({"xdotool", "search", "--name", "^Morvanta ORBEX$"}).Status == 1;
    }));
}

}  // namespace
