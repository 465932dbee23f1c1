// The picture box with the real print dialog, picture picker and scanner dialogs that it opens.

#include <filesystem>
#include <map>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QRadioButton>
#include <QToolButton>

#include "components/UnitThumb/TFrmThumbDialog.h"
#include "components/UnitThumb/TThumbItem.h"
#include "components/UnitThumb/TThumbList.h"
#include "platform/system/Files.h"
#include "tests/components/UnitPictavoBox/TPictavoBoxTest.h"
#include "tests/components/UnitPrintCenter/PrintedPdf.h"
#include "tests/support/Commands.h"
#include "tests/support/TNextDialog.h"
#include "tests/support/TTestScanner.h"
#include "tests/support/Waiting.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int RenderDpi = 50;
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Green = qRgb(0, 255, 0);
constexpr QRgb Blue = qRgb(0, 0, 255);

QImage IconPicture(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

/// Has ImageMagick draw a picture of that size and colour, which says that it has this resolution.
void MakePicture(const std::string& path, const std::string& size, const std::string& colour, int dpi) {
    fs::create_directories(fs::path(path).parent_path());
    OutputOf(
        {"convert", "-size", size, "xc:" + colour, "-units", "PixelsPerInch", "-density", std::to_string(dpi), path});
}

int Inches(double inches) {
    return qRound(inches * RenderDpi);
}

/// Within so many pixels at each edge, for the rounding of the renderer.
MATCHER_P2(NearRect, expected, tolerance, "") {
    return std::abs(arg.left() - expected.left()) <= tolerance && std::abs(arg.top() - expected.top()) <= tolerance &&
           std::abs(arg.right() - expected.right()) <= tolerance &&
           std::abs(arg.bottom() - expected.bottom()) <= tolerance;
}

class PictureNeighbours : public TPictavoBoxTest {
protected:
    PictureNeighbours() {
        ForgetThePrinters();
        PrintCenter().PrintToFile(Pdf);
        Window.resize(900, 400);
        Box->setGeometry(0, 0, 900, 400);
        Box->SetToolBarVisible(true);
    }

    QToolButton& Button(const char* name) const { return Control<QToolButton>(*Box, name); }

    /// A picture of quadrants, 3 by 2 inches where its resolution applies.
    void ShowQuadrants() {
        Box->SetValue(WritePictureValue({PngText(Quadrants({300, 200})), TPictureType::Png, 100, 100, 100, true}));
        Forget();
    }

    /// Where the printable area lies on the rendered page: found by filling it.
    QRect PrintableArea() {
        const QSize page = PrintCenter().GetPageSizePixels();
        QImage fill(8, 8, QImage::Format_RGB32);
        fill.fill(Green);
        PrintCenter().BeginDoc();
        PrintCenter().DrawBitmap(0, 0, fill, page.height(), page.width());
        PrintCenter().EndDoc();
        const QRect area = BoundsOf(ReadPrintedPdf(Pdf, RenderDpi).Rendered.at(0), Green);
        fs::remove(Pdf);
        return area;
    }

    QImage PrintedPage() const { return ReadPrintedPdf(Pdf, RenderDpi).Rendered.at(0); }

    const std::string Pdf = fs::absolute("printed.pdf");
};

TEST_F(PictureNeighbours, PrintsThroughThePrintDialogWhereTheUserPlacesThePicture) {
    const QRect area = PrintableArea();
    ShowQuadrants();
    std::vector<std::string> requests;
    Box->OnPrintRequest = [&requests](TNameValueList& params) { requests.push_back(params.CommaText()); };
    const TNextDialog user([&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Print picture");
        EXPECT_EQ(IconPicture(dialog.windowIcon()), IconPicture(Button("cmdPrintImage").icon()));
        EXPECT_FALSE(Control(dialog, "fraPages").isVisible()) << "a box has one page";
        Click(Control(dialog, "Shp0"));
        Click(Control(dialog, "optOriginalSize"));
        Click(Control(dialog, "cmdPrint"));
    });
    Click(Button("cmdPrintImage"));
    ASSERT_TRUE(user.IsDone());
    const QImage page = PrintedPage();
    EXPECT_THAT(BoundsOf(page, Red), NearRect(QRect(area.topLeft(), QSize(Inches(1.5), Inches(1))), 1));
    EXPECT_THAT(BoundsOf(page, Green),
                NearRect(QRect(area.topLeft() + QPoint(Inches(1.5), 0), QSize(Inches(1.5), Inches(1))), 1));
    EXPECT_THAT(BoundsOf(page, Blue),
                NearRect(QRect(area.topLeft() + QPoint(0, Inches(1)), QSize(Inches(1.5), Inches(1))), 1));
    EXPECT_THAT(requests, IsEmpty()) << "the box printed it itself";
    EXPECT_THAT(Reasons, IsEmpty());

    fs::remove(Pdf);
    const TNextDialog asIs([](QWidget& dialog) { Click(Control(dialog, "cmdPrint")); });
    Click(Button("cmdPrintImage"));
    const QImage centred = PrintedPage();
    const QRect printed = BoundsOf(centred, Red).united(BoundsOf(centred, Green)).united(BoundsOf(centred, Blue));
    EXPECT_THAT(printed,
                NearRect(QRect(area.center() - QPoint(Inches(1.5), Inches(1)), QSize(Inches(3), Inches(2))), 2))
        << "in the middle, at its own size, which fits";

    fs::remove(Pdf);
    const TNextDialog cancel([](QWidget& dialog) { Click(Control(dialog, "cmdCancel")); });
    Click(Button("cmdPrintImage"));
    EXPECT_FALSE(fs::exists(Pdf));
}

TEST_F(PictureNeighbours, HandsTheUsersChoiceToTheOwnerThatAskedForIt) {
    ShowQuadrants();
    Box->SetLanguage(1);
    std::vector<std::vector<std::string>> requests;
    Box->OnQueryPrintInfo = [](TNameValueList& params) {
        EXPECT_EQ(params.Items(), std::vector<std::string>{"Mode=Default"});
        params.SetValue("Mode", "QueryInfo");
        params.SetValue("MultiPage", "1");
        params.SetValue("MaxPages", "4");
        params.SetValue("CurrPage", "2");
    };
    Box->OnPrintRequest = [&requests](TNameValueList& params) { requests.push_back(params.Items()); };
    const TNextDialog user([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Imprimir imagem");
        EXPECT_TRUE(Control(dialog, "fraPages").isVisible());
        Click(Control(dialog, "optAllPages"));
        Click(Control(dialog, "Shp8"));
        Click(Control(dialog, "cmdPrint"));
    });
    Click(Button("cmdPrintImage"));
    EXPECT_THAT(requests, ElementsAre(ElementsAre("Mode=NotifyQueryInfo", "FirstPage=1", "LastPage=4", "AdjustMode=8",
                                                  "SizeMode=1", "ZoomFactor=100")));
    EXPECT_FALSE(fs::exists(Pdf)) << "the owner prints";

    requests.clear();
    const TNextDialog cancel([](QWidget& dialog) { Click(Control(dialog, "cmdCancel")); });
    Click(Button("cmdPrintImage"));
    EXPECT_THAT(requests, IsEmpty());
}

class PicturePicker : public PictureNeighbours {
protected:
    PicturePicker() {
        MakePicture(Photos() + "/a.png", "120x80", "red", 254);
        MakePicture(Photos() + "/b.png", "60x90", "blue", 72);
        MakePicture(Photos() + "/c.png", "50x50", "lime", 72);
    }

    static std::string Photos() { return qEnvironmentVariable("HOME").toStdString() + "/photos"; }

    /// Picks these thumbnails in the picker and confirms them.
    TDialogScript Pick(std::vector<std::size_t> thumbs, std::string caption = "Choose pictures") {
        return [this, thumbs = std::move(thumbs), caption = std::move(caption)](QWidget& window) {
            auto& dialog = dynamic_cast<TFrmThumbDialog&>(window);
            EXPECT_EQ(dialog.windowTitle().toStdString(), caption);
            ASSERT_TRUE(dialog.SelectFolder(Photos()));
            ASSERT_TRUE(WaitUntil([&] {
                PulseFor(Clock, 100ms);
                return !dialog.List().MakerTask().IsScheduled();
            }));
            ASSERT_EQ(dialog.List().Items().size(), 3U);
            for (const std::size_t thumb : thumbs) {
                QTest::mouseClick(dialog.List().Items().at(thumb), Qt::LeftButton, Qt::ControlModifier, {50, 50});
            }
            Click(Control(dialog, "cmdOK"));
        };
    }
};

TEST_F(PicturePicker, LoadsTheOnePictureChosenInTheBoxsLanguage) {
    Box->SetLanguage(1);
    const TNextDialog pick([&](QWidget& window) {
        EXPECT_EQ(IconPicture(window.windowIcon()), IconPicture(Button("cmdLoadImageWithThumbs").icon()));
        Pick({0}, "Escolher imagens")(window);
    });
    Click(Button("cmdLoadImageWithThumbs"));
    ASSERT_TRUE(pick.IsDone());
    EXPECT_EQ(Box->Picture().size(), QSize(120, 80));
    EXPECT_EQ(Box->Picture().pixel(10, 10), Red);
    EXPECT_THAT(Reasons, ElementsAre(11, 1));
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Box->Dpi(), (TResolution{254, 254})) << "the resolution that the file gives";
    EXPECT_TRUE(Box->DpiApply());
}

TEST_F(PicturePicker, HandsSeveralPicturesToTheOwnerAndLoadsNone) {
    std::vector<std::vector<std::string>> chosen;
    Box->OnFilesChosen = [&chosen](const std::vector<std::string>& files) { chosen.push_back(files); };
    const TNextDialog pick(Pick({0, 2}));
    Box->LoadImage(true);
    ASSERT_TRUE(pick.IsDone());
    EXPECT_THAT(chosen, ElementsAre(ElementsAre(Photos() + "/a.png", Photos() + "/c.png")));
    EXPECT_FALSE(Box->HasImage());
    EXPECT_THAT(Reasons, IsEmpty());

    chosen.clear();
    const TNextDialog one(Pick({1}));
    Box->LoadImage(true);
    EXPECT_THAT(chosen, IsEmpty()) << "one picture goes into the box";
    EXPECT_EQ(Box->Picture().size(), QSize(60, 90));
    EXPECT_THAT(Reasons, ElementsAre(11, 1));

    const TNextDialog cancel([](QWidget& dialog) { Click(Control(dialog, "cmdCancel")); });
    Box->LoadImage(true);
    EXPECT_EQ(Box->Picture().size(), QSize(60, 90));
    EXPECT_THAT(Reasons, ElementsAre(11, 1));
}

class PictureScan : public PictureNeighbours {
protected:
    static TDialogScript PressScan(const char* caption = "Scan a picture") {
        return [caption](QWidget& dialog) {
            EXPECT_EQ(dialog.windowTitle().toStdString(), caption);
            Click(Control(dialog, "cmdScan"));
        };
    }
};

TEST_F(PictureScan, TakesTheScannedPictureAndItsResolutionAndLeavesTheClipboardAlone) {
    const TTestScanner scanners({{"test-picture", "\"Solid black\""}, {"resolution", "75"}});
    Box->OnScanRequest = [] { ADD_FAILURE() << "a forced scan is the box's own"; };
    QApplication::clipboard()->setText("the user's own text");
    const TNextDialog scan(PressScan());
    EXPECT_TRUE(Box->AcquireImage(true));
    ASSERT_TRUE(scan.IsDone());
    EXPECT_EQ(Box->Picture().size(), QSize(236, 295));
    EXPECT_EQ(Box->Picture().pixel(100, 100), qRgb(0, 0, 0));
    EXPECT_THAT(Reasons, ElementsAre(11, 5));
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Box->Dpi(), (TResolution{75, 75}));
    EXPECT_TRUE(Box->DpiApply());
    EXPECT_EQ(QApplication::clipboard()->text(), "the user's own text");
    EXPECT_THAT(QApplication::clipboard()->mimeData()->formats(), ElementsAre("text/plain"));
    EXPECT_THAT(Prompts.Messages, IsEmpty());

    Box->SetLanguage(1);
    Box->OnScanRequest = nullptr;
    const TNextDialog again(PressScan("Digitalizar uma imagem"));
    Click(Button("cmdAcquireImage"));
    EXPECT_THAT(Reasons, ElementsAre(11, 5, 11, 5));
}

TEST_F(PictureScan, SaysSoWhenTheScanBringsNoPicture) {
    ShowQuadrants();
    const std::string kept = Box->GetValue();
    {
        const TTestScanner scanners;
        const TNextDialog cancel([](QWidget& dialog) { Click(Control(dialog, "cmdCancel")); });
        EXPECT_FALSE(Box->AcquireImage(false));
    }
    {
        const TTestScanner jammed(TTestScanner::Jammed(), TTestScanner::WithScanners);
        const TNextDialog scan([](QWidget& dialog) {
            Click(Control(dialog, "cmdScan"));
            Click(Control(dialog, "cmdCancel"));
        });
        EXPECT_FALSE(Box->AcquireImage(false));
    }
    {
        const TTestScanner none({}, TTestScanner::NoScanners);
        EXPECT_FALSE(Box->AcquireImage(false));
    }
    EXPECT_THAT(Prompts.Messages,
                ElementsAre("The scan brought no picture.", "The scanner failed: Document feeder jammed",
                            "The scan brought no picture.",
                            "No scanner was found. Connect one, or check that this computer can reach it.",
                            "The scan brought no picture."));
    EXPECT_EQ(Box->GetValue(), kept);
    EXPECT_THAT(Reasons, IsEmpty());
}

TEST_F(PictureScan, TheChosenSourceScansNext) {
    const TTestScanner scanners;
    const TNextDialog choose([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Choose a scanner");
        auto& sources = Control<QComboBox>(dialog, "cboSource");
        ASSERT_EQ(sources.count(), 2);
        sources.setCurrentIndex(sources.findData("test:1"));
        Click(Control(dialog, "cmdOK"));
    });
    Click(Button("cmdSelectSource"));
    ASSERT_TRUE(choose.IsDone());
    const TNextDialog scan([](QWidget& dialog) {
        EXPECT_EQ(Control<QComboBox>(dialog, "cboSource").currentData().toString(), "test:1");
        Click(Control(dialog, "cmdScan"));
    });
    EXPECT_TRUE(Box->AcquireImage(false));
    EXPECT_THAT(Reasons, ElementsAre(11, 5));
}

}  // namespace

namespace {

/// The box, its menus and every dialog that it opens, whole and in both languages.
TEST_F(PicturePicker, ShowsItsMenusAndDialogsWholeInBothLanguages) {
    const TTestScanner scanners;
    ShowQuadrants();
    for (const auto& [language, name] : {std::pair{1, "pt"}, {2, "eg"}}) {
        const std::string suffix = name;
        Box->SetLanguage(language);
        EXPECT_THAT(ClippedTexts(Window), IsEmpty());
        Screenshot(Window, "PictureBoxWithPicture-" + suffix);
        for (const char* menuName : {"ImageMenu", "mnuZoomLevels", "CropMenu"}) {
            auto* menu = Box->findChild<QMenu*>(menuName);
            ASSERT_TRUE(menu) << menuName;
            menu->popup(Box->mapToGlobal(QPoint(40, 40)));
            ASSERT_TRUE(WaitUntil([menu] { return menu->isVisible(); }));
            EXPECT_THAT(ClippedTexts(*menu), IsEmpty()) << menuName;
            Screenshot(*menu, "PictureBox-" + std::string(menuName) + "-" + suffix);
            menu->close();
        }
        const auto look = [&suffix](const char* shot) {
            return [&suffix, shot](QWidget& dialog) {
                EXPECT_THAT(ClippedTexts(dialog), IsEmpty()) << shot;
                Screenshot(dialog, std::string(shot) + "-" + suffix);
                Click(Control(dialog, "cmdCancel"));
            };
        };
        {
            const TNextDialog print(look("PictureBoxPrint"));
            Click(Button("cmdPrintImage"));
        }
        {
            const TNextDialog pick([&](QWidget& window) {
                auto& dialog = dynamic_cast<TFrmThumbDialog&>(window);
                ASSERT_TRUE(dialog.SelectFolder(Photos()));
                ASSERT_TRUE(WaitUntil([&] {
                    PulseFor(Clock, 100ms);
                    return !dialog.List().MakerTask().IsScheduled();
                }));
                look("PictureBoxPicker")(dialog);
            });
            Click(Button("cmdLoadImageWithThumbs"));
        }
        {
            const TNextDialog scan(look("PictureBoxScan"));
            Click(Button("cmdAcquireImage"));
        }
        {
            const TNextDialog choose(look("PictureBoxSource"));
            Click(Button("cmdSelectSource"));
        }
    }
}

}  // namespace

namespace {

/// The display's pointer and keys, as the user of another program would use them.
std::string Desktop(TCommand command) {
    command.insert(command.begin(), {"timeout", "20", "xdotool"});
    return OutputOf(command);
}

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

/// A form that fills its window with a picture box, in English.
std::string FormWithPicture(const std::string& value) {
    return R"(<SuperForm Title="Photograph" DefaultWidth="600" DefaultHeight="400">
	<Macros><Classes Guide="photo"/></Macros>
	<Forms><Form Key="photo" Caption="Photograph"><Definition>
		<Appearance Width="600" Height="400" Language="2"/>
		<PictureBox Name="photo" FieldName="Photo" Left="0" Top="0" Width="600" Height="400"/>
	</Definition></Form></Forms>
	<Data><Record Form="photo"><Photo>)" +
           value + "</Photo></Record></Data>\n</SuperForm>\n";
}

TEST_F(PictureNeighbours, PrintsFromAFormHostIntoTheFileInThePrintersPlace) {
    const QRect area = PrintableArea();
    QImage red(200, 100, QImage::Format_RGB32);
    red.fill(Red);
    ASSERT_TRUE(ReplaceFile(
        "form.xml", FormWithPicture(WritePictureValue({PngText(red), TPictureType::Png, 100, 100, 100, true}))));
    const std::string printed = fs::absolute("form.pdf");
    TBackgroundProcess host({BuiltProgram("formhost"), "form.xml", "--print-to", printed});
    const std::string form =
        FirstLine(Desktop({"search", "--sync", "--onlyvisible", "--pid", std::to_string(host.Process().processId())}));
    std::map<std::string, int> geometry;
    for (const QString& line : QString::fromStdString(Desktop({"getwindowgeometry", "--shell", form})).split('\n')) {
        if (const int equals = line.indexOf('='); equals > 0) {
            geometry[line.left(equals).toStdString()] = line.mid(equals + 1).toInt();
        }
    }
    const int x = geometry["X"] + geometry["WIDTH"] / 2;
    const int y = geometry["Y"] + geometry["HEIGHT"] / 2;
    Desktop({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "3"});
    // From the end of the menu: hide the tool bar, full screen, new window, the four mouse modes, stretch, zoom, print.
    Desktop(
        {"sleep", "0.5", "key", "--delay", "50", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Return"});
    const std::string dialog = FirstLine(Desktop({"search", "--sync", "--onlyvisible", "--name", "^Print picture$"}));
    Desktop({"windowfocus", "--sync", dialog, "key", "Return"});
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(printed); }, 20s)) << "the print dialog printed nothing";
    Desktop({"windowactivate", "--sync", form, "key", "alt+F4"});
    ASSERT_TRUE(WaitUntil([&] { return host.Process().state() == QProcess::NotRunning; }, 20s));
    EXPECT_EQ(host.Process().exitCode(), 0);
    EXPECT_THAT(host.ReadLine(), testing::StartsWith("<"));
    EXPECT_THAT(BoundsOf(ReadPrintedPdf(printed, RenderDpi).Rendered.at(0), Red),
                NearRect(QRect(area.center() - QPoint(Inches(1), Inches(0.5)), QSize(Inches(2), Inches(1))), 2));
}

}  // namespace
