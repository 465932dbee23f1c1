#include <filesystem>

#include <gmock/gmock.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QPointer>

#include "components/ScanImg/TScanImage.h"
#include "components/TSuperFormComponents.h"
#include "components/UnitPictavoBox/TPictavoBox.h"
#include "core/TCoreRuntime.h"
#include "core/UnitImageCenter/TImageCenter.h"
#include "core/UnitResourceCenter/TResourceCenter.h"
#include "platform/system/Folders.h"
#include "superform/TSuperFormEngine.h"
#include "tests/support/TNextDialog.h"
#include "tests/support/TSandbox.h"
#include "tests/support/TScriptedPrompts.h"
#include "tests/support/TTestScanner.h"
#include "tests/support/Windows.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ScanImage : public testing::Test {
protected:
    ScanImage() { ResourceCenter().SetFolder(BuiltProgram("superform")); }

    static std::vector<std::string> TemporaryFiles() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(GetTempFolder())) {
            names.push_back(entry.path().filename());
        }
        return names;
    }

    static TDialogScript PressScan(const char* caption = "Scan a picture") {
        return [caption](QWidget& dialog) {
            EXPECT_EQ(dialog.windowTitle().toStdString(), caption);
            Click(Control(dialog, "cmdScan"));
        };
    }

    TCoreRuntime Runtime;
    TScriptedPrompts Prompts;
    QWidget Parent;
};

TEST_F(ScanImage, HandsThePictureOverInMemoryAndLeavesTheClipboardAlone) {
    const TTestScanner scanners({{"test-picture", "\"Solid black\""}, {"resolution", "75"}});
    QApplication::clipboard()->setText("the user's own text");
    const TNextDialog scan(PressScan());
    const std::optional<QImage> picture = TScanImage(2).Acquire(&Parent, TScanImage::InMemory);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), QSize(236, 295));
    EXPECT_EQ(picture->pixel(100, 100), qRgb(0, 0, 0));
    EXPECT_EQ(TImageCenter::Instance().PictureDpi(), (TResolution{75, 75}));
    EXPECT_EQ(QApplication::clipboard()->text(), "the user's own text");
    EXPECT_THAT(QApplication::clipboard()->mimeData()->formats(), ElementsAre("text/plain"));
}

TEST_F(ScanImage, GoesThroughATemporaryFileThatNeverOutlivesTheScan) {
    const TTestScanner scanners({{"test-picture", "\"Color pattern\""}});
    ASSERT_THAT(TemporaryFiles(), IsEmpty());
    const TNextDialog scan(PressScan("Digitalizar uma imagem"));
    const std::optional<QImage> throughFile = TScanImage(1).Acquire(&Parent, TScanImage::ThroughFile);
    const TNextDialog again(PressScan("Digitalizar uma imagem"));
    const std::optional<QImage> inMemory = TScanImage(1).Acquire(&Parent, TScanImage::InMemory);
    ASSERT_TRUE(throughFile && inMemory);
    EXPECT_EQ(*throughFile, *inMemory);
    EXPECT_EQ(TImageCenter::Instance().PictureDpi(), (TResolution{50, 50}));
    EXPECT_THAT(TemporaryFiles(), IsEmpty());

    const TNextDialog cancel([](QWidget& dialog) { Click(Control(dialog, "cmdCancel")); });
    EXPECT_FALSE(TScanImage(1).Acquire(&Parent, TScanImage::ThroughFile));
    EXPECT_THAT(TemporaryFiles(), IsEmpty());
}

TEST_F(ScanImage, ALostFileOrAFailedScanLeavesNothingBehind) {
    const TTestScanner jammed(TTestScanner::Jammed(), TTestScanner::WithScanners);
    const TNextDialog scan([](QWidget& dialog) {
        Click(Control(dialog, "cmdScan"));
        Click(Control(dialog, "cmdCancel"));
    });
    EXPECT_FALSE(TScanImage(2).Acquire(&Parent, TScanImage::ThroughFile));
    EXPECT_THAT(Prompts.Messages, ElementsAre("The scanner failed: Document feeder jammed"));
    EXPECT_THAT(TemporaryFiles(), IsEmpty());

    const TTestScanner scanners;
    const TNextDialog unwritable(PressScan());
    EXPECT_EQ(TScanImage(2).AcquireToFile(&Parent, "no such folder/scan.bmp"), 0);
}

TEST_F(ScanImage, WritesTheScanAsABitmapFile) {
    const TTestScanner scanners({{"test-picture", "\"Solid white\""}});
    const TNextDialog scan(PressScan());
    ASSERT_EQ(TScanImage(2).AcquireToFile(&Parent, "scan.bmp"), 1);
    const QImage written("scan.bmp", "BMP");
    EXPECT_EQ(written.size(), QSize(157, 196));
    EXPECT_EQ(written.pixel(10, 10), qRgb(255, 255, 255));
}

TEST_F(ScanImage, WithoutAScannerOrInAnUnknownModeNothingIsScanned) {
    const TTestScanner none({}, TTestScanner::NoScanners);
    EXPECT_FALSE(TScanImage(2).Acquire(&Parent, TScanImage::InMemory));
    EXPECT_FALSE(TScanImage(1).Acquire(&Parent, TScanImage::ThroughFile));
    TScanImage(2).SelectSource(&Parent);
    EXPECT_THAT(Prompts.Messages,
                ElementsAre("No scanner was found. Connect one, or check that this computer can reach it.",
                            "Nenhum scanner foi encontrado. Conecte um, ou verifique se este computador consegue "
                            "alcançá-lo.",
                            "No scanner was found. Connect one, or check that this computer can reach it."));
    EXPECT_THAT(TemporaryFiles(), IsEmpty());

    const TTestScanner scanners;
    EXPECT_FALSE(TScanImage(2).Acquire(&Parent, 2));
    EXPECT_EQ(Prompts.Messages.size(), 3u) << "no dialog and no message";
}

TEST_F(ScanImage, SpeaksTheLanguageItIsGiven) {
    const TTestScanner scanners;
    for (const auto& [language, code, scanCaption, chooseCaption] :
         {std::tuple{1, "pt", "Digitalizar uma imagem", "Escolher o scanner"},
          {2, "eg", "Scan a picture", "Choose a scanner"}}) {
        const std::string suffix = code;
        const TNextDialog scan([&](QWidget& dialog) {
            EXPECT_EQ(dialog.windowTitle().toStdString(), scanCaption);
            EXPECT_THAT(ClippedTexts(dialog), IsEmpty());
            Screenshot(dialog, "ScanImage-Scan-" + suffix);
            Click(Control(dialog, "cmdCancel"));
        });
        EXPECT_FALSE(TScanImage(language).Acquire(&Parent, TScanImage::InMemory));
        const TNextDialog choose([&](QWidget& dialog) {
            EXPECT_EQ(dialog.windowTitle().toStdString(), chooseCaption);
            EXPECT_THAT(ClippedTexts(dialog), IsEmpty());
            Screenshot(dialog, "ScanImage-Source-" + suffix);
            Click(Control(dialog, "cmdCancel"));
        });
        TScanImage(language).SelectSource(&Parent);
    }
}

TEST_F(ScanImage, APictureBoxScansInItsLanguageWithTheDialogOverIt) {
    const TTestScanner scanners({{"test-picture", "\"Solid black\""}});
    TSuperFormEngine engine;
    const TSuperFormComponents components{engine};
    QWidget window;
    window.setGeometry(900, 250, 600, 500);
    auto* box = new TPictavoBox(&window);
    box->setGeometry(100, 80, 420, 320);
    box->SetLanguage(1);
    ShowAndWait(window);
    const TNextDialog scan([box](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Digitalizar uma imagem");
        const QRect over(box->mapToGlobal(QPoint()), box->size());
        EXPECT_TRUE(over.contains(MiddleOf(dialog))) << "over the box";
        Click(Control(dialog, "cmdScan"));
    });
    ASSERT_TRUE(box->AcquireImage(true));
    EXPECT_EQ(box->Picture().size(), QSize(157, 196));
    EXPECT_THAT(Prompts.Messages, IsEmpty());
}

/// The dialogs hang off a window that the box does not own, so deleting the box while one is open takes nothing from
/// under the dialog, and the box is not touched when the dialog ends.
TEST_F(ScanImage, APictureBoxMayGoWhileItsScannerDialogIsOpen) {
    const TTestScanner scanners({{"test-picture", "\"Solid black\""}});
    TSuperFormEngine engine;
    const TSuperFormComponents components{engine};
    for (const bool scan : {true, false}) {
        SCOPED_TRACE(scan ? "scan" : "source");
        QWidget window;
        window.resize(300, 200);
        const QPointer<TPictavoBox> box = new TPictavoBox(&window);
        ShowAndWait(window);
        const TNextDialog deleteBox([&box](QWidget& dialog) {
            delete box.data();
            Click(Control(dialog, "cmdCancel"));
        });
        TPictavoBox* const running = box.data();
        if (scan) {
            EXPECT_FALSE(running->AcquireImage(true));
        } else {
            running->SelectSource();
        }
        EXPECT_FALSE(box);
        EXPECT_THAT(Prompts.Messages, IsEmpty()) << "no message about a scan that its box no longer wants";
    }
}

}  // namespace
