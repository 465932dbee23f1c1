#include <filesystem>

#include <gmock/gmock.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "components/FormPrintImage/Placement.h"
#include "components/FormPrintImage/PrintImage.h"
#include "components/FormPrintImage/TPrintablePicture.h"
#include "components/UnitPrintCenter/TPrintCenter.h"
#include "core/TCoreRuntime.h"
#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitUtils/TNameValueList.h"
#include "platform/system/Files.h"
#include "tests/components/UnitPrintCenter/PrintedPdf.h"
#include "tests/support/TNextDialog.h"
#include "tests/support/TSandbox.h"
#include "tests/support/Windows.h"

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int RenderDpi = 50;
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Green = qRgb(0, 255, 0);

class TTestPicture : public TPrintablePicture {
public:
    QImage Image;
    int DpiX = 0;
    int DpiY = 0;
    int ZoomPercent = 150;
    int LanguageNumber = 2;

    bool CopyToBitmap(QImage& bitmap) const override {
        bitmap = Image;
        return !Image.isNull();
    }
    bool GetPrintDpi(int& x, int& y) const override {
        x = DpiX;
        y = DpiY;
        return DpiX > 0 && DpiY > 0;
    }
    int Zoom() const override { return ZoomPercent; }
    int Language() const override { return LanguageNumber; }
    QIcon DialogIcon() const override { return {}; }
};

TTestPicture RedPicture(int width, int height, int dpi = 0) {
    TTestPicture picture;
    picture.Image = QImage(width, height, QImage::Format_RGB32);
    picture.Image.fill(Red);
    picture.DpiX = picture.DpiY = dpi;
    return picture;
}

/// Inches on a page that pdftoppm rendered.
int Inches(double inches) {
    return qRound(inches * RenderDpi);
}

class PrintImage : public testing::Test {
protected:
    PrintImage() {
        ForgetThePrinters();
        ResourceCenter().SetFolder(BuiltProgram("superform"));
        Center.PrintToFile(Pdf);
    }

    /// Where the printable area lies on the rendered page: found by filling it.
    QRect PrintableArea() {
        const QSize page = Center.GetPageSizePixels();
        QImage fill(8, 8, QImage::Format_RGB32);
        fill.fill(Green);
        Center.BeginDoc();
        Center.DrawBitmap(0, 0, fill, page.height(), page.width());
        Center.EndDoc();
        return BoundsOf(ReadPrintedPdf(Pdf, RenderDpi).Rendered.at(0), Green);
    }

    QRect Printed(int page = 0) const { return BoundsOf(ReadPrintedPdf(Pdf, RenderDpi).Rendered.at(page), Red); }

    static TNameValueList Settings(std::vector<std::string> items) { return TNameValueList(std::move(items)); }

    const TCoreRuntime Core;
    const std::string Pdf = fs::absolute("printed.pdf");
    TPrintCenter Center;
};

MATCHER_P2(NearRect, expected, tolerance, "") {
    return std::abs(arg.left() - expected.left()) <= tolerance && std::abs(arg.top() - expected.top()) <= tolerance &&
           std::abs(arg.right() - expected.right()) <= tolerance &&
           std::abs(arg.bottom() - expected.bottom()) <= tolerance;
}

TEST(PicturePlacement, SizesAndPlacesThePictureOnThePrintableArea) {
    struct TCase {
        const char* Name;
        QSize Picture;
        int PictureDpi;
        QSize Printable;
        TSizeMode Mode;
        TPosition Position;
        QRect Expected;
    };
    const QSize letter(4800, 6600);
    for (const auto& [name, picture, dpi, printable, mode, position, expected] : {
             TCase{"original", {1000, 500}, 100, letter, TSizeMode::Original, 0, {0, 0, 6000, 3000}},
             TCase{"proportional", {1000, 500}, 100, letter, TSizeMode::ProportionalResize, 0, {0, 0, 4800, 2400}},
             TCase{"resize", {1000, 500}, 100, letter, TSizeMode::Resize, 0, {0, 0, 4800, 3000}},
             TCase{"bottom right", {1000, 500}, 100, letter, TSizeMode::ProportionalResize, 8, {0, 4200, 4800, 2400}},
             TCase{"cut by its height",
                   {500, 2000},
                   100,
                   letter,
                   TSizeMode::ProportionalResize,
                   5,
                   {3150, 0, 1650, 6600}},
             TCase{"cut by both", {2000, 2000}, 100, letter, TSizeMode::ProportionalResize, 7, {0, 1800, 4800, 4800}},
             TCase{
                 "centred in an odd room", {101, 101}, 600, {1000, 1000}, TSizeMode::Original, 4, {449, 449, 101, 101}},
             TCase{"overhanging the centre", {13, 5}, 600, {10, 10}, TSizeMode::Original, 1, {-2, 0, 13, 5}},
             TCase{"small, bottom left", {60, 30}, 300, letter, TSizeMode::ProportionalResize, 6, {0, 6540, 120, 60}},
         }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(PicturePlacement(picture, {dpi, dpi}, {600, 600}, printable, mode, position), expected);
    }
}

TEST_F(PrintImage, PrintsWithoutADialogBySizeModeAndPosition) {
    const QRect area = PrintableArea();
    struct TCase {
        const char* Name;
        TTestPicture Picture;
        const char* SizeMode;
        const char* Position;
        QRect Expected;
    };
    const QSize wide(area.width(), qRound(area.width() / 2.0));
    const QSize tall(qRound(area.height() / 10.0), area.height());
    for (const auto& [name, picture, sizeMode, position, expected] : {
             TCase{"proportional, bottom right",
                   RedPicture(1000, 500, 100),
                   "1",
                   "8",
                   {area.bottomRight() - QPoint(wide.width(), wide.height()) + QPoint(1, 1), wide}},
             TCase{"resized, top left",
                   RedPicture(1000, 500, 100),
                   "2",
                   "0",
                   {area.topLeft(), QSize(area.width(), Inches(5))}},
             TCase{"original, centre",
                   RedPicture(200, 100, 100),
                   "0",
                   "4",
                   {area.center() - QPoint(Inches(1), Inches(0.5)), QSize(Inches(2), Inches(1))}},
             TCase{"at the screen's resolution, top right",
                   RedPicture(192, 96),
                   "0",
                   "2",
                   {area.topRight() - QPoint(Inches(2) - 1, 0), QSize(Inches(2), Inches(1))}},
             TCase{"tall, bottom left", RedPicture(100, 1000, 50), "1", "6", {area.topLeft(), tall}},
         }) {
        SCOPED_TRACE(name);
        TNameValueList settings = Settings(
            {"Mode=PrintNoPrompt", std::string("SizeMode=") + sizeMode, std::string("AdjustMode=") + position});
        EXPECT_TRUE(ExecutePrintImage(picture, settings));
        EXPECT_THAT(Printed(), NearRect(expected, 2));
    }
}

TEST_F(PrintImage, PrintsIntoTheOpenDocumentPageByPage) {
    TTestPicture picture = RedPicture(100, 100, 100);
    ASSERT_TRUE(Center.BeginDoc("Pages"));
    for (const char* position : {"0", "8"}) {
        TNameValueList settings =
            Settings({"Mode=PrintNoPrompt", "CurrPrintJob=1", "SizeMode=0", std::string("AdjustMode=") + position});
        EXPECT_TRUE(ExecutePrintImage(picture, settings));
        EXPECT_TRUE(Center.Printing());
        if (position[0] == '0') {
            Center.NewPage();
        }
    }
    TNameValueList own = Settings({"Mode=PrintNoPrompt"});
    ExecutePrintImage(picture, own);
    EXPECT_TRUE(Center.Printing()) << "a picture of its own does not end another's document";
    ASSERT_TRUE(Center.EndDoc());

    const TPrintedPdf pdf = ReadPrintedPdf(Pdf, RenderDpi);
    ASSERT_EQ(pdf.Pages, 2);
    const QRect first = BoundsOf(pdf.Rendered[0], Red);
    const QRect second = BoundsOf(pdf.Rendered[1], Red);
    EXPECT_NEAR(first.width(), Inches(1), 2);
    EXPECT_GT(second.left(), first.left() + Inches(4));
    EXPECT_GT(second.top(), first.top() + Inches(8));
}

TEST_F(PrintImage, PrintsNothingOfAPictureThatCannotBeCopied) {
    TTestPicture none;
    TNameValueList settings = Settings({"Mode=PrintNoPrompt"});
    EXPECT_TRUE(ExecutePrintImage(none, settings));
    EXPECT_FALSE(FileExists(Pdf));
    EXPECT_FALSE(Center.Printing());
}

TEST_F(PrintImage, PrintsWherePositionAndSizeAreChosen) {
    const QRect area = PrintableArea();
    TTestPicture picture = RedPicture(1000, 500, 100);
    TNameValueList settings = Settings({"Mode=Default"});
    const TNextDialog user([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Print picture");
        EXPECT_TRUE(Control<QRadioButton>(dialog, "optProportionalResize").isChecked());
        EXPECT_EQ(Control<QComboBox>(dialog, "cboAdjust").currentText(), "Centre");
        EXPECT_TRUE(Control<QAbstractButton>(dialog, "Shp4").isChecked());
        EXPECT_FALSE(Control(dialog, "fraPages").isVisible());

        Click(Control(dialog, "Shp8"));
        EXPECT_EQ(Control<QComboBox>(dialog, "cboAdjust").currentIndex(), 8);
        EXPECT_FALSE(Control<QAbstractButton>(dialog, "Shp4").isChecked());
        auto& cboAdjust = Control<QComboBox>(dialog, "cboAdjust");
        cboAdjust.setFocus();
        QTest::keyClick(&cboAdjust, Qt::Key_Home);
        EXPECT_TRUE(Control<QAbstractButton>(dialog, "Shp0").isChecked());
        EXPECT_FALSE(Control<QAbstractButton>(dialog, "Shp8").isChecked());
        Click(Control(dialog, "optResize"));
        Click(Control(dialog, "cmdPrint"));
    });
    EXPECT_TRUE(ExecutePrintImage(picture, settings));
    EXPECT_THAT(Printed(), NearRect(QRect(area.topLeft(), QSize(area.width(), Inches(5))), 2));
    EXPECT_EQ(settings, Settings({"Mode=Default"}));
}

TEST_F(PrintImage, AsksForThePagesOfAnOwnerAndPrintsNothingItself) {
    TTestPicture picture = RedPicture(100, 100);
    TNameValueList settings = Settings({"Mode=QueryInfo", "MultiPage=1", "MaxPages=5", "CurrPage=3"});
    const TNextDialog user([](QWidget& dialog) {
        auto& first = Control<QSpinBox>(dialog, "spinFirstPage");
        auto& last = Control<QSpinBox>(dialog, "spinLastPage");
        EXPECT_TRUE(Control<QRadioButton>(dialog, "optCurrentPage").isChecked());
        EXPECT_EQ(Control<QRadioButton>(dialog, "optCurrentPage").text(), "Current page (3)");
        EXPECT_EQ(Control<QRadioButton>(dialog, "optAllPages").text(), "All pages (5)");
        EXPECT_FALSE(first.isEnabled());
        EXPECT_EQ(last.maximum(), 5);
        EXPECT_EQ(last.value(), 5);

        Click(Control(dialog, "optPages"));
        EXPECT_TRUE(first.isEnabled());
        TypeInto(first, "2");
        TypeInto(last, "4");
        Click(Control(dialog, "Shp2"));
        Click(Control(dialog, "optOriginalSize"));
        Click(Control(dialog, "cmdPrint"));
    });
    EXPECT_TRUE(ExecutePrintImage(picture, settings));
    EXPECT_THAT(settings.Items(), ElementsAre("Mode=NotifyQueryInfo", "FirstPage=2", "LastPage=4", "AdjustMode=2",
                                              "SizeMode=0", "ZoomFactor=150"));
    EXPECT_FALSE(FileExists(Pdf));

    for (const auto& [choice, first, last] : {std::tuple{"optAllPages", "1", "5"}, {"optCurrentPage", "3", "3"}}) {
        settings = Settings({"Mode=QueryInfo", "MultiPage=1", "MaxPages=5", "CurrPage=3"});
        const TNextDialog again([choice = choice](QWidget& dialog) {
            Click(Control(dialog, choice));
            Click(Control(dialog, "cmdPrint"));
        });
        EXPECT_TRUE(ExecutePrintImage(picture, settings));
        EXPECT_EQ(settings.Value("FirstPage"), first);
        EXPECT_EQ(settings.Value("LastPage"), last);
        EXPECT_EQ(settings.Value("AdjustMode"), "4");
        EXPECT_EQ(settings.Value("SizeMode"), "1");
    }
}

TEST_F(PrintImage, OffersOnlyTheCurrentPageOfAOnePageOwner) {
    TTestPicture picture = RedPicture(100, 100);
    TNameValueList settings = Settings({"Mode=QueryInfo", "MultiPage=1", "MaxPages=1", "CurrPage=1"});
    const TNextDialog user([](QWidget& dialog) {
        EXPECT_FALSE(Control(dialog, "optAllPages").isEnabled());
        EXPECT_FALSE(Control(dialog, "optPages").isEnabled());
        EXPECT_TRUE(Control<QRadioButton>(dialog, "optCurrentPage").isChecked());
        Click(Control(dialog, "cmdPrint"));
    });
    EXPECT_TRUE(ExecutePrintImage(picture, settings));
    EXPECT_EQ(settings.Value("FirstPage"), "1");
    EXPECT_EQ(settings.Value("LastPage"), "1");
}

TEST_F(PrintImage, HidesThePageGroupOfAOnePageBoxAndShrinksByIt) {
    TTestPicture picture = RedPicture(100, 100);
    int withPages = 0;
    int pagesHeight = 0;
    int spacing = 0;
    TNameValueList pager = Settings({"Mode=QueryInfo", "MultiPage=1", "MaxPages=4", "CurrPage=1"});
    const TNextDialog multiPage([&](QWidget& dialog) {
        withPages = dialog.height();
        pagesHeight = Control(dialog, "fraPages").height();
        spacing = dialog.layout()->spacing();
        EXPECT_EQ(dialog.width(), 398);
        EXPECT_GE(dialog.height(), 383) << "larger only where the desktop's font needs room";
        Click(Control(dialog, "cmdCancel"));
    });
    EXPECT_FALSE(ExecutePrintImage(picture, pager));
    EXPECT_EQ(pager.Value("Mode"), "QueryInfo") << "a cancelled dialog leaves the settings alone";

    TNameValueList box = Settings({"Mode=QueryInfo"});
    const TNextDialog onePage([&](QWidget& dialog) {
        EXPECT_FALSE(Control(dialog, "fraPages").isVisible());
        EXPECT_EQ(dialog.height(), withPages - pagesHeight - spacing);
        EXPECT_EQ(dialog.width(), 398);
        Click(Control(dialog, "cmdPrint"));
    });
    EXPECT_TRUE(ExecutePrintImage(picture, box));
    EXPECT_THAT(box.Items(), ElementsAre("Mode=NotifyQueryInfo", "AdjustMode=4", "SizeMode=1", "ZoomFactor=150"));
}

TEST_F(PrintImage, NamesThePrinterAndPaperOrSaysThatThereIsNone) {
    TTestPicture picture = RedPicture(100, 100);
    const std::string paper = Center.GetPaperName();
    for (const auto& [target, line] :
         {std::pair{Pdf, Pdf + "\r\nPaper: " + paper}, {std::string(), std::string("No printer is installed.")}}) {
        SCOPED_TRACE(line);
        Center.PrintToFile(target);
        TNameValueList settings = Settings({"Mode=Default"});
        const TNextDialog user([line = line](QWidget& dialog) {
            EXPECT_EQ(Control<QLabel>(dialog, "txtPrinter").text().toStdString(), line);
            Click(Control(dialog, "cmdPrint"));
        });
        EXPECT_TRUE(ExecutePrintImage(picture, settings));
    }
    ASSERT_TRUE(FileExists(Pdf));
    EXPECT_TRUE(DeleteFile(Pdf));
    TNameValueList settings = Settings({"Mode=PrintNoPrompt"});
    ExecutePrintImage(picture, settings);
    EXPECT_FALSE(FileExists(Pdf)) << "no printer prints nothing";
}

TEST_F(PrintImage, ConfiguresThePrinterInTheDesktopsDialog) {
    TTestPicture picture = RedPicture(100, 100);
    const std::string other = fs::absolute("landscape.pdf");
    TNameValueList settings = Settings({"Mode=Default"});
    const TNextDialog user([&other](QWidget& dialog) {
        auto& line = Control<QLabel>(dialog, "txtPrinter");
        const QString before = line.text();
        const TNextDialog cancel([&other](QWidget& print) {
            TypeInto(Control(print, "filename"), other);
            Press(QDialogButtonBox::Cancel)(print);
        });
        Click(Control(dialog, "cmdConfigure"));
        EXPECT_TRUE(cancel.IsDone());
        EXPECT_EQ(line.text(), before);

        const TNextDialog confirm([&other](QWidget& print) {
            TypeInto(Control(print, "filename"), other);
            const TNextDialog properties([](QWidget& page) {
                Click(Control(page, "landscape"));
                Press(QDialogButtonBox::Ok)(page);
            });
            Click(Control(print, "properties"));
            Press(QDialogButtonBox::Ok)(print);
        });
        Click(Control(dialog, "cmdConfigure"));
        EXPECT_TRUE(confirm.IsDone());
        EXPECT_THAT(line.text().toStdString(), testing::StartsWith(other + "\r\n"));
        Click(Control(dialog, "cmdPrint"));
    });
    EXPECT_TRUE(ExecutePrintImage(picture, settings));
    EXPECT_EQ(Center.GetPrinterName(), other);
    const TPrintedPdf pdf = ReadPrintedPdf(other, RenderDpi);
    EXPECT_GT(pdf.PageSizePoints.width(), pdf.PageSizePoints.height());
    EXPECT_FALSE(FileExists(Pdf));
}

TEST_F(PrintImage, ShowsEveryTextInBothLanguages) {
    for (const auto& [language, caption] : {std::pair{1, "Imprimir imagem"}, {2, "Print picture"}}) {
        TTestPicture picture = RedPicture(100, 100);
        picture.LanguageNumber = language;
        TNameValueList settings = Settings({"Mode=QueryInfo", "MultiPage=1", "MaxPages=12", "CurrPage=10"});
        const TNextDialog user([language = language, caption = caption](QWidget& dialog) {
            EXPECT_EQ(dialog.windowTitle().toStdString(), caption);
            EXPECT_THAT(ClippedTexts(dialog), IsEmpty());
            for (const char* name : {"cmdConfigure", "cmdPrint", "cmdCancel"}) {
                EXPECT_FALSE(Control<QPushButton>(dialog, name).text().isEmpty()) << name;
            }
            auto& positions = Control<QComboBox>(dialog, "cboAdjust");
            ASSERT_EQ(positions.count(), 9);
            for (int position = 0; position != 9; ++position) {
                EXPECT_FALSE(positions.itemText(position).isEmpty());
                EXPECT_EQ(Control(dialog, ("Shp" + std::to_string(position)).c_str()).accessibleName(),
                          positions.itemText(position));
            }
            Screenshot(dialog, language == 1 ? "PrintImage-pt" : "PrintImage-eg");
            Click(Control(dialog, "cmdCancel"));
        });
        EXPECT_FALSE(ExecutePrintImage(picture, settings));
    }
}

}  // namespace
