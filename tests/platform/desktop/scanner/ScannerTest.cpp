#include <set>
#include <thread>

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <pthread.h>

#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include "platform/desktop/scanner/TScanDevice.h"
#include "platform/desktop/scanner/TScanner.h"
#include "tests/support/TNextDialog.h"
#include "tests/support/TScriptedPrompts.h"
#include "tests/support/TTestScanner.h"
#include "tests/support/Windows.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The backend's page is 80 by 100 mm.
QSize PageAt(int dotsPerInch) {
    return {int(80 / 25.4 * dotsPerInch), int(100 / 25.4 * dotsPerInch)};
}

bool IsAll(const QImage& picture, QRgb colour) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != colour) {
                return false;
            }
        }
    }
    return true;
}

std::set<QRgb> ColoursOf(const QImage& picture) {
    std::set<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 3) {
        for (int x = 0; x < picture.width(); x += 3) {
            colours.insert(picture.pixel(x, y));
        }
    }
    return colours;
}

TScanOutcome ScanWith(std::initializer_list<std::pair<const std::string, std::string>> settings) {
    const TTestScanner scanners(settings);
    const TScannerLibrary library;
    TScanDevice device("test:0");
    return device.Scan({});
}

TEST(ScanDevice, ScansTheTestScannersPicturesInTheirModesAndResolutions) {
    const TTestScanner scanners({{"test-picture", "\"Solid white\""}, {"mode", "\"Gray\""}});
    const TScannerLibrary library;
    ASSERT_TRUE(library.IsLoaded());
    const std::vector<TScanSource> sources = library.Sources();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0].Name, "test:0");
    EXPECT_EQ(sources[1].Name, "test:1");

    TScanDevice device("test:0");
    ASSERT_TRUE(device.IsOpen());
    EXPECT_THAT(device.Modes(), testing::IsSupersetOf({"Gray", "Color"}));
    EXPECT_EQ(device.Mode(), "Gray");
    EXPECT_EQ(device.Resolution(), 50);
    EXPECT_THAT(device.Resolutions(), testing::IsSupersetOf({50, 75, 100, 150, 300, 600, 1200}));

    TScanOutcome grey = device.Scan({});
    ASSERT_EQ(grey.Status, TScanOutcome::Scanned) << grey.Message;
    EXPECT_EQ(grey.Picture.size(), PageAt(50));
    EXPECT_TRUE(IsAll(grey.Picture, qRgb(255, 255, 255)));
    EXPECT_EQ(grey.Picture.dotsPerMeterX(), 1969);

    ASSERT_TRUE(device.SetMode("Color"));
    ASSERT_TRUE(device.SetResolution(75));
    EXPECT_FALSE(device.SetMode("Sepia"));
    std::vector<double> progress;
    const TScanOutcome colour = device.Scan([&progress](double done) {
        progress.push_back(done);
        return true;
    });
    ASSERT_EQ(colour.Status, TScanOutcome::Scanned) << colour.Message;
    EXPECT_EQ(colour.Picture.size(), PageAt(75));
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);
}

TEST(ScanDevice, GathersAColourPictureFromOnePassOrThree) {
    const TScanOutcome onePass = ScanWith({{"test-picture", "\"Color pattern\""}});
    const TScanOutcome threePasses = ScanWith({{"test-picture", "\"Color pattern\""}, {"three-pass", "true"}});
    ASSERT_EQ(onePass.Status, TScanOutcome::Scanned) << onePass.Message;
    ASSERT_EQ(threePasses.Status, TScanOutcome::Scanned) << threePasses.Message;
    EXPECT_GT(ColoursOf(onePass.Picture).size(), 6u);
    EXPECT_EQ(threePasses.Picture, onePass.Picture);

    for (const auto& [mode, threePass] : {std::pair{"Gray", "false"}, {"Color", "false"}, {"Color", "true"}}) {
        for (const auto& [picture, colour] :
             {std::pair{"Solid black", qRgb(0, 0, 0)}, {"Solid white", qRgb(255, 255, 255)}}) {
            SCOPED_TRACE(std::string("line art in ") + mode +
                         (threePass == std::string("true") ? " of three passes" : "") + ", " + picture);
            const TScanOutcome lineArt = ScanWith({{"test-picture", std::string("\"") + picture + "\""},
                                                   {"mode", std::string("\"") + mode + "\""},
                                                   {"three-pass", threePass},
                                                   {"depth", "1"}});
            ASSERT_EQ(lineArt.Status, TScanOutcome::Scanned) << lineArt.Message;
            EXPECT_TRUE(IsAll(lineArt.Picture, colour));
        }
    }
}

TEST(ScanDevice, ReportsTheScannersOwnWordsWhenItFails) {
    for (const auto& [code, status, words] :
         {std::tuple{"SANE_STATUS_JAMMED", TScanOutcome::Failed, "Document feeder jammed"},
          {"SANE_STATUS_IO_ERROR", TScanOutcome::Failed, "Error during device I/O"},
          {"SANE_STATUS_CANCELLED", TScanOutcome::Cancelled, ""}}) {
        SCOPED_TRACE(code);
        const TScanOutcome outcome = ScanWith({{"mode", "\"Gray\""},
                                               {"enable-test-options", "true"},
                                               {"read-status-code", std::string("\"") + code + "\""}});
        EXPECT_EQ(outcome.Status, status);
        EXPECT_EQ(outcome.Message, words);
        EXPECT_TRUE(outcome.Picture.isNull());
    }
    const TTestScanner scanners;
    const TScannerLibrary library;
    const TScanDevice missing("test:7");
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(missing.Error(), "Invalid argument");
}

TEST(ScanDevice, StopsWhenTheProgressSaysSo) {
    const TTestScanner scanners;
    const TScannerLibrary library;
    TScanDevice device("test:0");
    int calls = 0;
    EXPECT_EQ(device.Scan([&calls](double progress) { return progress >= 0 && ++calls < 3; }).Status,
              TScanOutcome::Cancelled);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(device.Scan({}).Status, TScanOutcome::Scanned) << "the scanner is ready again";
}

/// The cancelling that a thread ends up with after asking for asynchronous cancelling through this function.
int CancellingAfterAskingWith(int (*setCancelType)(int, int*)) {
    int kind = -1;
    std::thread([setCancelType, &kind] {
        int before = 0;
        setCancelType(PTHREAD_CANCEL_ASYNCHRONOUS, &before);
        setCancelType(before, &kind);
    }).join();
    return kind;
}

/// A thread of a scanner backend that asks to be cancelled at any instruction is cancelled only where it waits; a
/// thread of anybody else gets what it asks for.
TEST(ScanDevice, ThreadsOfBackendsAreCancelledOnlyWhereTheyWait) {
    EXPECT_EQ(CancellingAfterAskingWith(pthread_setcanceltype), PTHREAD_CANCEL_ASYNCHRONOUS);

    void* backend = dlopen(CANCEL_TYPE_PROBE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(backend, nullptr) << dlerror();
    using TSetCancelType = int (*)(int, int*);
    const auto askingBackend = reinterpret_cast<TSetCancelType>(dlsym(backend, "SetCancelType"));
    ASSERT_NE(askingBackend, nullptr);
    EXPECT_EQ(CancellingAfterAskingWith(askingBackend), PTHREAD_CANCEL_DEFERRED);
    dlclose(backend);
}

class Scanner : public testing::Test {
protected:
    static TScannerTexts Texts() {
        return {.ChooseCaption = "Choose a scanner",
                .ScanCaption = "Scan",
                .Source = "Scanner",
                .Mode = "Mode",
                .Resolution = "Resolution",
                .DotsPerInch = "%1 dpi",
                .ModeColor = "Colour",
                .ModeGray = "Grey",
                .ModeLineart = "Black and white",
                .Ok = "OK",
                .Scan = "Scan",
                .Cancel = "Cancel",
                .NoScanner = "No scanner was found.",
                .Failed = "The scanner failed: %1",
                .NoSource = "Choose a scanner.",
                .NoPicture = "No picture came.",
                .Unreadable = "The picture cannot be read."};
    }

    static std::vector<std::string> Items(const QComboBox& choice) {
        std::vector<std::string> items;
        items.reserve(choice.count());
        for (int index = 0; index < choice.count(); ++index) {
            items.push_back(choice.itemText(index).toStdString());
        }
        return items;
    }

    TScriptedPrompts Prompts;
    TScanner Scan{Texts()};
};

TEST_F(Scanner, ScansWithTheChosenSettingsAndStartsFromThemNextTime) {
    const TTestScanner scanners({{"test-picture", "\"Solid black\""}});
    const TNextDialog scan([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Scan");
        EXPECT_THAT(Items(Control<QComboBox>(dialog, "cboSource")),
                    ElementsAre("Noname frontend-tester (test:0)", "Noname frontend-tester (test:1)"));
        auto& mode = Control<QComboBox>(dialog, "cboMode");
        EXPECT_EQ(mode.currentText(), "Colour");
        EXPECT_THAT(Items(mode), ElementsAre("Grey", "Colour"));
        auto& resolution = Control<QComboBox>(dialog, "cboResolution");
        EXPECT_EQ(resolution.currentText(), "50 dpi");
        mode.setCurrentIndex(mode.findText("Grey"));
        resolution.setCurrentIndex(resolution.findText("100 dpi"));
        EXPECT_THAT(ClippedTexts(dialog), IsEmpty());
        Screenshot(dialog, "ScanDialog");
        Click(Control(dialog, "cmdScan"));
    });
    const std::optional<QImage> picture = Scan.Acquire(nullptr);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), PageAt(100));
    EXPECT_TRUE(IsAll(*picture, qRgb(0, 0, 0)));

    const TNextDialog again([](QWidget& dialog) {
        EXPECT_EQ(Control<QComboBox>(dialog, "cboMode").currentText(), "Grey");
        EXPECT_EQ(Control<QComboBox>(dialog, "cboResolution").currentText(), "100 dpi");
        Click(Control(dialog, "cmdCancel"));
    });
    EXPECT_FALSE(Scan.Acquire(nullptr));
    EXPECT_THAT(Prompts.Messages, IsEmpty());
}

TEST_F(Scanner, TheChosenSourceIsWhereTheNextScanStarts) {
    const TTestScanner scanners;
    const TNextDialog choose([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Choose a scanner");
        EXPECT_FALSE(dialog.findChild<QComboBox*>("cboMode"));
        auto& source = Control<QComboBox>(dialog, "cboSource");
        EXPECT_EQ(source.currentIndex(), 0);
        source.setCurrentIndex(1);
        Screenshot(dialog, "ScanSourceDialog");
        Click(Control(dialog, "cmdOK"));
    });
    EXPECT_TRUE(Scan.SelectSource(nullptr));
    const TNextDialog cancelled([](QWidget& dialog) {
        Control<QComboBox>(dialog, "cboSource").setCurrentIndex(0);
        Click(Control(dialog, "cmdCancel"));
    });
    EXPECT_FALSE(Scan.SelectSource(nullptr));
    const TNextDialog scan([](QWidget& dialog) {
        EXPECT_EQ(Control<QComboBox>(dialog, "cboSource").currentText(), "Noname frontend-tester (test:1)");
        Click(Control(dialog, "cmdCancel"));
    });
    EXPECT_FALSE(Scan.Acquire(nullptr));
}

TEST_F(Scanner, ADialogForAHiddenParentAppearsOverTheWindowThatShows) {
    const TTestScanner scanners;
    QWidget shown;
    shown.setGeometry(700, 300, 500, 400);
    ShowAndWait(shown);
    QWidget hidden(&shown, Qt::Window);
    for (const bool choosing : {false, true}) {
        SCOPED_TRACE(choosing ? "choosing" : "scanning");
        const TNextDialog next([&shown, &hidden](QWidget& dialog) {
            EXPECT_EQ(dialog.parentWidget(), &hidden) << "owned by the hidden window";
            EXPECT_TRUE(shown.geometry().contains(dialog.geometry())) << "over the window that shows";
            EXPECT_LE(std::abs(MiddleOf(dialog).x() - MiddleOf(shown).x()), 2);
            Click(Control(dialog, "cmdCancel"));
        });
        if (choosing) {
            EXPECT_FALSE(Scan.SelectSource(&hidden));
        } else {
            EXPECT_FALSE(Scan.Acquire(&hidden));
        }
    }
}

TEST_F(Scanner, CancelStopsARunningScan) {
    const TTestScanner scanners({{"resolution", "300"}, {"read-delay", "true"}, {"read-delay-duration", "20000"}});
    const TNextDialog scan([](QWidget& dialog) {
        QTimer::singleShot(300, &dialog, [&dialog] {
            EXPECT_TRUE(Control(dialog, "prgScan").isVisible());
            EXPECT_FALSE(Control(dialog, "cmdScan").isEnabled());
            Click(Control(dialog, "cmdCancel"));
        });
        Click(Control(dialog, "cmdScan"));
        EXPECT_FALSE(Control(dialog, "prgScan").isVisible());
        Click(Control(dialog, "cmdCancel"));
    });
    EXPECT_FALSE(Scan.Acquire(nullptr));
    EXPECT_THAT(Prompts.Messages, IsEmpty());
}

TEST_F(Scanner, TellsTheUserWhenAScannerFailsOrThereIsNone) {
    {
        const TTestScanner jammed(TTestScanner::Jammed(), TTestScanner::WithScanners);
        const TNextDialog scan([](QWidget& dialog) {
            Click(Control(dialog, "cmdScan"));
            EXPECT_TRUE(Control(dialog, "cmdScan").isEnabled()) << "ready for another try";
            Click(Control(dialog, "cmdCancel"));
        });
        EXPECT_FALSE(Scan.Acquire(nullptr));
        EXPECT_THAT(Prompts.Messages, ElementsAre("The scanner failed: Document feeder jammed"));
    }
    Prompts.Messages.clear();
    const TTestScanner none({}, TTestScanner::NoScanners);
    EXPECT_FALSE(Scan.Acquire(nullptr));
    EXPECT_FALSE(Scan.SelectSource(nullptr));
    EXPECT_THAT(Prompts.Messages, ElementsAre("No scanner was found.", "No scanner was found."));
}

}  // namespace
