#include <filesystem>
#include <regex>

#include <gmock/gmock.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "components/TSuperFormComponents.h"
#include "components/UnitPrintCenter/TPrintCenter.h"
#include "core/TCoreRuntime.h"
#include "platform/system/Files.h"
#include "superform/TSuperFormEngine.h"
#include "tests/components/UnitPrintCenter/PrintedPdf.h"

namespace fs = std::filesystem;
using testing::IsEmpty;

namespace {

constexpr int RenderDpi = 100;

QImage Filled(QColor colour) {
    QImage bitmap(40, 20, QImage::Format_RGB32);
    bitmap.fill(colour);
    return bitmap;
}

/// Printer pixels as pixels of a page that pdftoppm rendered.
int Rendered(int printerPixels, int printerDpi) {
    return qRound(double(printerPixels) * RenderDpi / printerDpi);
}

class PrintService : public testing::Test {
protected:
    PrintService() { ForgetThePrinters(); }

    const std::string Pdf = fs::absolute("printed.pdf");
    TPrintCenter Center;
};

TEST_F(PrintService, WithoutAPrinterRecordsDocumentsButPrintsNothing) {
    EXPECT_THAT(Center.GetPrinterName(), IsEmpty());
    EXPECT_THAT(Center.GetPaperName(), testing::Not(IsEmpty()));
    EXPECT_GT(Center.GetPrinterDpi().width(), 0);
    EXPECT_GT(Center.GetPageSizePixels().height(), Center.GetPageSizePixels().width());

    EXPECT_FALSE(Center.DrawBitmap(0, 0, Filled(Qt::red), 10, 10)) << "outside a document";
    EXPECT_FALSE(Center.EndDoc()) << "no document";
    ASSERT_TRUE(Center.BeginDoc("Nowhere"));
    EXPECT_TRUE(Center.Printing());
    EXPECT_TRUE(Center.DrawBitmap(0, 0, Filled(Qt::red), 10, 10));
    EXPECT_FALSE(Center.EndDoc());
    EXPECT_FALSE(Center.Printing());
    EXPECT_THAT(FileNamesIn("."), testing::Not(testing::Contains(testing::EndsWith(".pdf"))));
}

TEST_F(PrintService, PrintsTheRecordedPagesIntoTheFileInThePrintersPlace) {
    Center.PrintToFile(Pdf);
    EXPECT_EQ(Center.GetPrinterName(), Pdf);
    const QSize dpi = Center.GetPrinterDpi();
    const QSize page = Center.GetPageSizePixels();

    ASSERT_TRUE(Center.BeginDoc("Two pages"));
    EXPECT_FALSE(Center.BeginDoc("Another")) << "the open document stays";
    EXPECT_TRUE(Center.DrawBitmap(0, 0, Filled(Qt::red), page.height() / 4, page.width() / 2));
    Center.NewPage();
    EXPECT_TRUE(Center.DrawBitmap(page.width() / 2, page.height() / 2, Filled(Qt::blue),
                                  page.height() - page.height() / 2, page.width() - page.width() / 2));
    ASSERT_TRUE(Center.EndDoc());

    const TPrintedPdf pdf = ReadPrintedPdf(Pdf, RenderDpi);
    ASSERT_EQ(pdf.Pages, 2);
    EXPECT_EQ(pdf.Title, "Two pages");
    const QRect topLeft = BoundsOf(pdf.Rendered[0], qRgb(255, 0, 0));
    const QRect bottomRight = BoundsOf(pdf.Rendered[1], qRgb(0, 0, 255));
    EXPECT_NEAR(topLeft.width(), Rendered(page.width() / 2, dpi.width()), 2);
    EXPECT_NEAR(topLeft.height(), Rendered(page.height() / 4, dpi.height()), 2);
    EXPECT_NEAR(bottomRight.left() - topLeft.left(), Rendered(page.width() / 2, dpi.width()), 2);
    EXPECT_NEAR(bottomRight.top() - topLeft.top(), Rendered(page.height() / 2, dpi.height()), 2);
    // The printable area lies on the sheet, and the drawing starts at its corner.
    EXPECT_GE(topLeft.left(), 0);
    EXPECT_LE(bottomRight.right(), pdf.Rendered[1].width());
    EXPECT_LE(bottomRight.bottom(), pdf.Rendered[1].height());

    ASSERT_TRUE(Center.BeginDoc());
    EXPECT_TRUE(Center.DrawBitmap(0, 0, Filled(Qt::red), 100, 100));
    ASSERT_TRUE(Center.EndDoc());
    EXPECT_EQ(ReadPrintedPdf(Pdf, RenderDpi).Pages, 1) << "the next document replaces the file";
}

TEST_F(PrintService, SaysSoWhenTheFileCannotBeWritten) {
    Center.PrintToFile(fs::absolute("missing/printed.pdf"));
    ASSERT_TRUE(Center.BeginDoc());
    Center.DrawBitmap(0, 0, Filled(Qt::red), 100, 100);
    EXPECT_FALSE(Center.EndDoc());
}

TEST_F(PrintService, GivesReportsACanvasInPrinterPixels) {
    Center.PrintToFile(Pdf);
    const QSize dpi = Center.GetPrinterDpi();
    ASSERT_TRUE(Center.BeginDoc());
    QPainter* canvas = Center.Canvas();
    ASSERT_TRUE(canvas);
    canvas->fillRect(QRect(0, 0, dpi.width(), dpi.height()), Qt::green);  // one inch square
    canvas->fillRect(QRect(2 * dpi.width(), 0, dpi.width() / 2, dpi.height() / 2), Qt::blue);
    QFont font("DejaVu Sans");
    font.setPixelSize(dpi.height());  // an inch
    canvas->setFont(font);
    canvas->setPen(Qt::black);
    const QRect line(0, 2 * dpi.height(), 6 * dpi.width(), 2 * dpi.height());
    canvas->drawText(line, Qt::AlignLeft | Qt::AlignTop, "HH");
    const int ink = QFontMetrics(font).tightBoundingRect("HH").width();
    ASSERT_TRUE(Center.EndDoc());
    EXPECT_FALSE(Center.Canvas());

    const TPrintedPdf pdf = ReadPrintedPdf(Pdf, RenderDpi);
    const QRect inch = BoundsOf(pdf.Rendered[0], qRgb(0, 255, 0));
    const QRect halfInch = BoundsOf(pdf.Rendered[0], qRgb(0, 0, 255));
    EXPECT_NEAR(inch.width(), RenderDpi, 2);
    EXPECT_NEAR(inch.height(), RenderDpi, 2);
    EXPECT_NEAR(halfInch.left() - inch.left(), 2 * RenderDpi, 2);
    EXPECT_NEAR(halfInch.width(), RenderDpi / 2.0, 2);
    const QRect text = BoundsOf(pdf.Rendered[0], qRgb(0, 0, 0));
    EXPECT_NEAR(text.height(), 0.73 * RenderDpi, 0.1 * RenderDpi) << "the capital height of an inch-high font";
    EXPECT_NEAR(text.width(), Rendered(ink, dpi.width()), 0.05 * RenderDpi);
}

/// The words of a PDF file with the height of each, in points, as poppler lays out its text.
std::vector<std::pair<std::string, double>> WordHeights(const std::string& pdf) {
    const std::string boxes = OutputOf({"pdftotext", "-bbox", pdf, "-"});
    const std::regex word(
        R"re(<word xMin="[0-9.]+" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<std::pair<std::string, double>> words;
    for (auto found = std::sregex_iterator(boxes.begin(), boxes.end(), word); found != std::sregex_iterator();
         ++found) {
        words.emplace_back((*found)[3], std::stod((*found)[2]) - std::stod((*found)[1]));
    }
    return words;
}

TEST_F(PrintService, WritesInArialOfTenPointsWhereTheDrawerNamesNoFont) {
    Center.PrintToFile(Pdf);
    const QSize dpi = Center.GetPrinterDpi();
    ASSERT_TRUE(Center.BeginDoc());
    Center.Canvas()->drawText(QPoint(dpi.width(), dpi.height()), "Hamburgefonts");
    Center.NewPage();
    Center.Canvas()->drawText(QPoint(dpi.width(), dpi.height()), "Sphinx");
    ASSERT_TRUE(Center.EndDoc());

    const std::string arial = OutputOf({"fc-match", "-f", "%{postscriptname}", "Arial"});
    const std::string fonts = OutputOf({"pdffonts", Pdf});
    EXPECT_THAT(fonts, testing::HasSubstr("\n" + arial + " ")) << "the face that the desktop gives for Arial";
    const auto words = WordHeights(Pdf);
    ASSERT_EQ(words.size(), 2U);
    for (const auto& [text, height] : words) {
        SCOPED_TRACE(text);
        // A line of a 10-point face is its ascent and descent, a little more than 10 points.
        EXPECT_GT(height, 10);
        EXPECT_LT(height, 12.5);
    }
    EXPECT_EQ(words[1].first, "Sphinx") << "a new page starts with the same font";
}

TEST(PrintServiceOnAPrinter, SendsTheDocumentToTheDesktopsDefaultPrinter) {
    TPrintServer server;
    TPrintCenter center;
    EXPECT_EQ(center.GetPrinterName(), "Morvanta");
    ASSERT_TRUE(center.BeginDoc("On paper"));
    const QSize page = center.GetPageSizePixels();
    EXPECT_TRUE(center.DrawBitmap(0, 0, Filled(Qt::black), page.height() / 2, page.width() / 2));  // a grey printer
    ASSERT_TRUE(center.EndDoc());

    ASSERT_TRUE(ReplaceFile("job.pdf", server.NextJob()));
    const TPrintedPdf pdf = ReadPrintedPdf("job.pdf", RenderDpi);
    ASSERT_EQ(pdf.Pages, 1);
    EXPECT_EQ(pdf.Title, "On paper");
    const QRect printed = BoundsOf(pdf.Rendered[0], qRgb(0, 0, 0));
    EXPECT_NEAR(printed.height(), Rendered(page.height() / 2, center.GetPrinterDpi().height()), 2);
    EXPECT_NEAR(printed.width(), Rendered(page.width() / 2, center.GetPrinterDpi().width()), 2);
}

TEST(PrintServiceOnAPrinter, PutsAPdfFileInThePrintersPlaceWhateverItsName) {
    TPrintServer server;
    std::vector<QRect> printed;
    for (const char* name : {"printed.pdf", "printed", "printed.ps"}) {
        SCOPED_TRACE(name);
        const std::string file = fs::absolute(name);
        TPrintCenter center;
        center.PrintToFile(file);
        EXPECT_EQ(center.GetPrinterName(), file);
        const QSize page = center.GetPageSizePixels();
        ASSERT_TRUE(center.BeginDoc("On file"));
        EXPECT_TRUE(center.DrawBitmap(page.width() / 2, page.height() / 2, Filled(Qt::blue),
                                      page.height() - page.height() / 2, page.width() - page.width() / 2));
        ASSERT_TRUE(center.EndDoc());
        const TPrintedPdf pdf = ReadPrintedPdf(file, RenderDpi);
        ASSERT_EQ(pdf.Pages, 1);
        printed.push_back(BoundsOf(pdf.Rendered[0], qRgb(0, 0, 255)));
    }
    EXPECT_EQ(printed[1], printed[0]);
    EXPECT_EQ(printed[2], printed[0]);
}

TEST(PrintCenterOfTheComponents, IsMadeWithThem) {
    ForgetThePrinters();
    const TCoreRuntime core;
    TSuperFormEngine forms;
    EXPECT_FALSE(TPrintCenter::Current());
    {
        const TSuperFormComponents components(forms);
        EXPECT_TRUE(TPrintCenter::Current());
        EXPECT_THAT(PrintCenter().GetPrinterName(), IsEmpty());
    }
    EXPECT_FALSE(TPrintCenter::Current());
}

}  // namespace
