// The updater among the real programs, on a display.

#include "tests/support/Desktop.h"
#include "tests/updater/TUpdaterTest.h"

namespace {

using UpdaterOnTheDesktop = TUpdaterTest;

TEST_F(UpdaterOnTheDesktop, DeliversATextToTheSignerOnceTheVerifierHasRegisteredTheChannel) {
    OutputOf({Orbex, "/RegServer"});
    const std::string verify = CopyOfProgram("verify");
    Put("programs/Language.cfg", "eg");
    ReplyWith(Delivery("EG_MAIN.TXT", "0001=Delivered %s\r\n"));

    TBackgroundProcess verifier({verify});
    DialogOver(WindowNamed("^Morvanta Verify vs"));
    OutputOf({"xdotool", "key", "Escape"});  // no file to open
    ASSERT_TRUE(WaitUntil([this] { return FileExists(ScheduleFile); }));
    EXPECT_EQ(StatusAfter(verifier, PostMessageCommand("MorvantaVerify.Quit")), 0);

    TBackgroundProcess signer({CopyOfProgram("sign")});
    EXPECT_EQ(OutputOf({"xdotool", "getwindowname", WindowNamed("Morvanta Sign vs|Delivered 1")}), "Delivered 1.00\n");
    EXPECT_EQ(StatusAfter(signer, PostMessageCommand("MorvantaSign.Quit")), 0);

    OutputOf({verify, "/unregister"});
    EXPECT_THAT(FileNamesIn(Folder + "Channels"), testing::IsEmpty());
    EXPECT_TRUE(UpdaterEnds());
    ASSERT_THAT(Server.Requests, testing::SizeIs(1));
    EXPECT_EQ(Server.Requests.front().Target, "/eg");
    EXPECT_THAT(Server.Requests.front().Body, testing::HasSubstr(R"(<Channel Language="eg" ID="Sign">)"));
}

TEST_F(UpdaterOnTheDesktop, ShowsAMessageWithoutWaitingForTheUser) {
    AddSignChannel();
    Answer = HttpAnswer("<Reply><Files><File _length='9'>");
    EXPECT_EQ(RunCommand({Orbex}).Status, 0);
    EXPECT_NE(Scheduled(), "");

    const auto isShown = [] {
        return RunCommand({"xdotool", "getactivewindow", "getwindowname"}).Output == "Morvanta ORBEX\n";
    };
    ASSERT_TRUE(WaitUntil(isShown));
    OutputOf({"xdotool", "key", "Return"});
    EXPECT_TRUE(WaitUntil(std::not_fn(isShown)));
}

}  // namespace
