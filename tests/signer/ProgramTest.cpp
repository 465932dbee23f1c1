// The program as a process of its own, worked from outside, and the demonstration around it.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <gmock/gmock.h>

#include <QColor>
#include <QRect>

#include "platform/system/Files.h"
#include "tests/support/Desktop.h"
#include "tests/support/TSandbox.h"
#include "tests/support/TTestPki.h"
#include "tests/support/Waiting.h"
#include "tests/support/Windows.h"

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

/// How a control is drawn: the lightness of its face, which most of its pixels have, and the rows that hold its text,
/// the pixels that stand out from the face, as the first and one past the last (equal when there are none).
struct TDrawing {
    int Face = 0;
    int TextTop = 0;
    int TextBottom = 0;
};

TDrawing DrawingOf(const QImage& picture, const QRect& region) {
    std::vector<int> lightnesses;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            lightnesses.push_back(picture.pixelColor(x, y).lightness());
        }
    }
    std::ranges::nth_element(lightnesses, lightnesses.begin() + lightnesses.size() / 2);
    TDrawing drawing{.Face = lightnesses[lightnesses.size() / 2], .TextTop = region.height()};
    for (int y = 0; y < region.height(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            if (std::abs(picture.pixelColor(x, region.top() + y).lightness() - drawing.Face) > 100) {
                drawing.TextTop = std::min(drawing.TextTop, y);
                drawing.TextBottom = y + 1;
            }
        }
    }
    drawing.TextBottom = std::max(drawing.TextTop, drawing.TextBottom);
    return drawing;
}

// A dark desktop style paints its own dark faces on the controls, which lie on the window's fixed light panels, and
// widens their margins until the text is cut; at twice the size both show the most.
TEST(SignerProgram, DrawsItsControlsLightWithWholeTextsUnderADarkDesktopStyle) {
    TTestPki pki;
    pki.InstallPersonal(pki.NewSigner("Júlia Gouveia", pki.NewRoot("Root")));
    TBackgroundProcess signer({"env", "QT_STYLE_OVERRIDE=Adwaita-Dark", "QT_SCALE_FACTOR=2", CopyOfProgram("sign")});
    const std::string window = WindowNamed("^Morvanta Sign vs 1.00 BETA$");

    // Inside the frame of the certificate combo, which lies at (38, 205), 401 by 22, in the window's own units; its
    // left end stays clear of the progress panel that covers the rest while the certificates load.
    const QRect combo(2 * 38 + 4, 2 * 205 + 4, 2 * 401 - 8, 2 * 22 - 8);
    const QRect comboStart(combo.topLeft(), QSize(2 * 60, combo.height()));
    const bool written = WaitUntil([&] {
        const TDrawing start = DrawingOf(PictureOf(window), comboStart);
        return start.TextTop < start.TextBottom;
    });
    const QImage picture = PictureOf(window, "signer-desktop-dark");
    ASSERT_TRUE(written) << "the certificate's name does not stand out from the combo";

    const TDrawing drawing = DrawingOf(picture, combo);
    EXPECT_GT(drawing.Face, 200);
    EXPECT_GT(drawing.TextTop, 0);
    EXPECT_LT(drawing.TextBottom, combo.height());
    EXPECT_GE(drawing.TextBottom - drawing.TextTop, 22) << "the accent or the descender is cut";
    EXPECT_EQ(StatusAfter(signer, {"xdotool", "key", "--window", window, "alt+F4"}), 0);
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
