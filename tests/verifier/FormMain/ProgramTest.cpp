// The program as a process of its own, worked from outside, and the demonstration around it.

#include <filesystem>

#include <gmock/gmock.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "platform/system/Files.h"
#include "tests/support/Desktop.h"
#include "tests/support/TSandbox.h"
#include "tests/support/TStandInServer.h"
#include "tests/support/Waiting.h"
#include "tests/verifier/TOnlinePki.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::StartsWith;

constexpr const char* WorkFolders = ".local/share/Morvanta/Verify";

constexpr const char* UpdaterMethods = R"(
    @method("ss")
    def AddChannel(self, channel, data): pass
    @method("s")
    def RemoveChannel(self, channel): pass
    @method("b")
    def CheckUpdates(self, force): pass
    @method("ss", "bs")
    def GetDirectory(self, channel, directory): return True, ""
)";

constexpr const char* CallsOfEveryStart = R"(AddChannel("Sign", "<Channel Language=\"pt\"/>\r\n")
GetDirectory("Sign", "")
)";

/// By the colours of the pictures on the screen: "valid", "alert", both or neither.
std::string VerdictsShownIn(const std::string& window) {
    const QImage picture = QGuiApplication::primaryScreen()->grabWindow(std::stoul(window)).toImage();
    bool green = false;
    bool red = false;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            green = green || picture.pixel(x, y) == qRgb(0x2E, 0x8B, 0x57);
            red = red || picture.pixel(x, y) == qRgb(0xC0, 0x39, 0x2B);
        }
    }
    return std::string(green ? "valid" : "") + (red ? "alert" : "");
}

TEST(VerifierProgram, RegistersAndUnregistersWithoutADisplay) {
    const TStandInServer updater("mvORBEX.Manager", UpdaterMethods);
    for (const char* parameter : {"/REGISTER", "/UnRegister"}) {
        fs::remove(".config/mimeapps.list");
        EXPECT_EQ(RunCommand({"env", "-u", "DISPLAY", CopyOfProgram("verify"), parameter}).Status, 0);
        EXPECT_EQ(OutputOf({"xdg-mime", "query", "default", "application/pkcs7-signature"}),
                  "MorvantaSignedDocument.desktop\n");
    }
    EXPECT_EQ(updater.Calls(), std::string(CallsOfEveryStart) + CallsOfEveryStart + "RemoveChannel(\"Sign\")\n");
    EXPECT_FALSE(QImage(".local/share/icons/hicolor/96x96/mimetypes/MorvantaSignedDocument.png").isNull());
}

TEST(VerifierProgram, IsStartedByTheDesktopAndLeavesNoWorkFolder) {
    OutputOf({CopyOfProgram("verify"), "/register"});
    const TStandInServer updater("mvORBEX.Manager", UpdaterMethods);
    TTestPki pki;
    ASSERT_TRUE(ReplaceFile("my letter.p7m", pki.Sign("text", pki.NewSigner("Ana", pki.NewRoot("Root")))));
    ASSERT_TRUE(ReplaceFile("PT_TXT_REPORTLIST.res", "imgDefault=ReportNodeValid"));
    TBackgroundProcess opener({"xdg-open", fs::absolute("my letter.p7m")});

    const std::string window = WindowNamed("^my letter.p7m - Morvanta Verify");
    EXPECT_TRUE(WaitUntil([&] { return updater.Calls() == std::string(CallsOfEveryStart) + "CheckUpdates(false)\n"; }));
    EXPECT_TRUE(WaitUntil([&] { return VerdictsShownIn(window) == "alert"; })) << "a file beside it rewords the tree";
    EXPECT_FALSE(fs::is_empty(WorkFolders));
    EXPECT_EQ(StatusAfter(opener, {"xdotool", "key", "alt+F4"}), 0);
    EXPECT_TRUE(fs::is_empty(WorkFolders));
}

TEST(VerifierProgram, QuitsOnItsMessageEvenBehindADialog) {
    TOnlinePki pki;
    ASSERT_TRUE(ReplaceFile("a.p7s", pki.Sign("text", pki.Ana)));
    for (const bool duringSummary : {false, true}) {
        TBackgroundProcess verifier({CopyOfProgram("verify"), "a.p7s"});
        const std::string window = WindowNamed("Morvanta Verify");
        if (duringSummary) {
            ConfirmDialogOver(window);
        }
        DialogOver(window);
        EXPECT_EQ(StatusAfter(verifier, PostMessageCommand("MorvantaVerify.Quit")), 0);
        EXPECT_TRUE(fs::is_empty(WorkFolders));
    }
}

TEST(Demonstration, LeadsFromSigningToASavedValidFile) {
    fs::create_directory("build");
    fs::create_directory_symlink(BuiltProgram(""), "build/bin");
    const TBackgroundProcess demonstration({"env", "MORVANTA_BUILD=build", SourceFile("scripts/run"), "eg"});
    const std::string sample = fs::absolute("build/demo/home/sample.txt");
    const auto tree = [&] { return OutputOf({BuiltProgram("drive"), "tree", sample + ".p7s"}); };

    const std::string signer = WindowNamed("^Morvanta Sign");
    OutputOf({"xdotool", "windowactivate", "--sync", signer, "type", sample});
    ClickAt(signer, 100, 558);  // "Sign"
    ConfirmDialogOver(signer);
    ClickAt(signer, 238, 558);  // "Verify"

    const std::string verifier = WindowNamed("^sample.txt.p7s - Morvanta Verify");
    EXPECT_THAT(tree(), StartsWith("<RootAlert>"));
    ConfirmDialogOver(verifier);  // the question
    ConfirmDialogOver(verifier);  // the summary
    EXPECT_TRUE(WaitUntil([&] { return VerdictsShownIn(verifier) == "valid"; }));

    ClickAt(verifier, 120, 19);  // "Save"
    const std::string saveDialog = DialogOver(verifier);
    OutputOf({"xdotool", "key", "Return"});
    DialogOver(saveDialog);  // whether to replace the file
    OutputOf({"xdotool", "key", "alt+y"});
    EXPECT_TRUE(WaitUntil([&] { return tree().starts_with("<RootValid>"); }));
    EXPECT_THAT(tree(), HasSubstr("<TimestampValid>"));
}

}  // namespace
