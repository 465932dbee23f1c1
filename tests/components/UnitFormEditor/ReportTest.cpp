#include <filesystem>
#include <map>

#include <gmock/gmock.h>

#include <QPainter>
#include <QPointer>

#include "components/TSuperFormComponents.h"
#include "components/UnitFormEditor/TPageComp.h"
#include "components/UnitFormEditor/TSuperDocument.h"
#include "components/UnitPrintCenter/TPrintCenter.h"
#include "core/TCoreRuntime.h"
#include "core/UnitEncode/Encodings.h"
#include "core/UnitImageCenter/Pictures.h"
#include "core/UnitUtils/CommaText.h"
#include "core/UnitUtils/Strings.h"
#include "platform/system/Files.h"
#include "superform/TSuperFormEngine.h"
#include "superform/UnitFormViewer/TFormViewer.h"
#include "superform/UnitSuForm/TSuperForm.h"
#include "tests/components/UnitFormEditor/PdfWords.h"
#include "tests/components/UnitPrintCenter/PrintedPdf.h"
#include "tests/support/RealPointer.h"
#include "tests/support/TSandbox.h"
#include "tests/support/Windows.h"

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

constexpr double PointsPerMm = 72 / 25.4;

/// A component of the page, its properties in XML.
std::string Comp(std::string_view type, std::string_view group, std::string_view area, std::string_view more = {}) {
    return FormatText(R"(<%s><Visible Value="1"/><Group Value="%s"/><Area %s/>%s</%s>)",
                      {type, group, area, more, type});
}

std::string Label(std::string_view group, std::string_view area, std::string_view caption, std::string_view more = {}) {
    return Comp("Label", group, area,
                FormatText(R"(<Caption Value="%s"/><Brush Style="bsClear"/><Pen Style="psClear"/>)"
                           R"(<Font Name="DejaVu Sans" Size="10"/>%s)",
                           {caption, more}));
}

std::string Area(int left, int top, int right, int bottom) {
    return FormatText(R"(Left="%d" Top="%d" Right="%d" Bottom="%d")",
                      {std::to_string(left), std::to_string(top), std::to_string(right), std::to_string(bottom)});
}

std::string PageDocument(std::string_view components, std::string_view resources = {},
                         std::string_view size = R"(Width="210" Height="297")") {
    return FormatText(R"(<SuperDocument Version="1"><Document Orientation="portrait" %s><Pages><Page>%s</Page>)"
                      R"(</Pages></Document><Resources>%s</Resources></SuperDocument>)",
                      {size, components, resources});
}

/// A header from 10 to 20 and a footer from 280 to 290: the body lies between 20 and 280.
const std::string HeaderAndFooter =
    Label("Header", Area(20, 10, 190, 20), "Title") + Label("Footer", Area(20, 280, 190, 290), "Foot");

std::string RowName(int n) {
    return "R" + ZeroPad(n, 3);
}

/// What a record grid answers: two columns, and rows "R001", "R002", ...
std::string GridAnswer(int rows) {
    std::string text = R"(<Grid Width="300" Height="200"><Columns><Column Caption="Number" Width="100")"
                       R"( Alignment="alLeftMiddle"/><Column Caption="Name" Width="200" Alignment="alLeftMiddle"/>)"
                       "</Columns><Rows>";
    for (int n = 1; n <= rows; ++n) {
        text += FormatText(R"(<Row C1="%s" C2="Name%d"/>)", {RowName(n), std::to_string(n)});
    }
    return text + "</Rows></Grid>";
}

/// As the rows of a grid are aligned.
constexpr std::string_view Middle = R"(<Alignment Value="alLeftMiddle"/>)";

/// A grid over the area 20..190 x 30..40, with rows of 8, that flows over the body.
std::string Grid(std::string_view more = R"(<AutoSize Value="1"/><RowHeight Value="8"/>)") {
    return Comp("Grid", "Detail", Area(20, 30, 190, 40),
                std::string(R"(<Resource Value="list"/><Font Name="DejaVu Sans" Size="10"/>)"
                            R"(<HeaderFont Name="DejaVu Sans" Size="10" Bold="1"/><Brush Style="bsClear"/>)"
                            R"(<Pen Style="psClear"/>)") +
                    std::string(more));
}

/// RTF of paragraphs "P01 rest of the line", "P02 ...", each one line at 10 points.
std::string Paragraphs(int count) {
    std::string rtf = R"({\rtf1\ansi\deff0{\fonttbl{\f0 DejaVu Sans;}}\f0\fs20 )";
    for (int n = 1; n <= count; ++n) {
        rtf += "P" + ZeroPad(n, 2) + " rest of the line\\par ";
    }
    return rtf + "}";
}

std::string Paragraph(int n) {
    return "P" + ZeroPad(n, 2);
}

std::string Text(std::string_view more = R"(<AutoSize Value="1"/>)") {
    return Comp("Text", "Detail", Area(20, 30, 190, 60),
                std::string(R"(<Resource Value="notes"/>)") + std::string(more));
}

QImage Filled(int width, int height, QColor colour) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

/// Square pictures of these colours, as a pager of picture pages answers them: one item for each page.
std::string PagerAnswer(const std::vector<QRgb>& colours) {
    std::string items;
    for (const QRgb colour : colours) {
        const std::string png = SaveBitmapToStream(Filled(40, 40, colour), TSaveFormat::Png, 24).value();
        items += R"(<Item><Image Type="png">)" + EncodeString(png, TEncoding::Mime64) + "</Image></Item>";
    }
    return "<Pager><Items>" + items + "</Items></Pager>";
}

/// A pager component over the area, showing the pager "photos".
std::string Pager(std::string_view area, std::string_view more) {
    return Comp("Pager", "Detail", area, R"(<Resource Value="photos"/>)" + std::string(more));
}

std::string Filling(QRgb colour) {
    return FormatText(R"(<Brush Style="bsSolid" Color="%d"/><Pen Style="psClear"/>)",
                      {std::to_string(qBlue(colour) << 16 | qGreen(colour) << 8 | qRed(colour))});
}

/// A rectangle filled with the colour and not outlined.
std::string FilledRect(std::string_view group, std::string_view area, QRgb colour) {
    return Comp("Rect", group, area, Filling(colour));
}

/// The document's origin, marked on every page by a square of this colour, from 0, 0 to 10, 10.
constexpr QRgb OriginColour = qRgb(255, 128, 0);
const std::string Origin = FilledRect("EveryPage", Area(0, 0, 10, 10), OriginColour);

constexpr QRgb Red = qRgb(255, 0, 0), Green = qRgb(0, 255, 0), Blue = qRgb(0, 0, 255), Yellow = qRgb(255, 255, 0),
               Magenta = qRgb(255, 0, 255), Cyan = qRgb(0, 255, 255), DarkGreen = qRgb(0, 128, 0);

/// Where a square picture lies, in document units, when its cell of a pager is this: fitted into the cell less a
/// border of 1, and centred.
QRectF Fitted(double left, double top, double right, double bottom) {
    const double side = std::min(right - left, bottom - top) - 2;
    return {(left + right - side) / 2, (top + bottom - side) / 2, side, side};
}

class Report : public testing::Test {
protected:
    Report() {
        ForgetThePrinters();
        PrintCenter().PrintToFile(Pdf);
    }

    /// Prints a page document as the report macros do, and answers what the handler knows.
    void Print(const std::string& text) {
        fs::remove(Pdf);
        QWidget hidden;
        TSuperDocument document(&hidden);
        document.ResourceHandler = [this](const TValueQuery& query) -> TValueAnswer {
            ++Asked[std::string(query.Name) + ":" + std::string(query.ValueType)];
            if (query.Name == "Boom") {
                throw std::runtime_error("the host failed");
            }
            const auto found = Answers.find(std::string(query.Name) + ":" + std::string(query.ValueType));
            return found == Answers.end() ? TValueAnswer() : found->second;
        };
        document.LoadFromText(text);
        document.Print();
        CachedPictures = document.CachedPictures();
    }

    std::vector<std::vector<TPdfWord>> Pages() const { return FileExists(Pdf) ? PdfWords(Pdf) : decltype(Pages())(); }

    /// Points on the page for a length in document units of an A4 document.
    double Points(double units) const {
        const QSize page = PrintCenter().GetPageSizePixels();
        const QSize dpi = PrintCenter().GetPrinterDpi();
        const double scale = std::min(page.width() / 210.0, page.height() / 297.0);
        return units * scale * 72 / dpi.height();
    }

    /// The pages rendered at 72 pixels per inch.
    std::vector<QImage> Rendered() const {
        return FileExists(Pdf) ? ReadPrintedPdf(Pdf, RenderDpi).Rendered : decltype(Rendered())();
    }

    /// Where the pixels of the colour lie on a rendered page, in document units from the origin that `Origin` marks on
    /// every page; empty when there are none.
    QRectF Placed(const QImage& page, QRgb colour) const {
        const QRect origin = BoundsOf(page, OriginColour);
        const QRect found = BoundsOf(page, colour);
        if (found.isEmpty() || origin.isEmpty()) {
            return {};
        }
        const double unit = Points(1) * RenderDpi / 72;  // rendered pixels
        return {(found.left() - origin.left()) / unit, (found.top() - origin.top()) / unit, (found.width()) / unit,
                (found.height()) / unit};
    }

    /// The colour of a rendered page at a point in document units from the origin.
    QColor ColourAt(const QImage& page, double x, double y) const {
        const QRect origin = BoundsOf(page, OriginColour);
        const double unit = Points(1) * RenderDpi / 72;
        return page.pixelColor(origin.left() + static_cast<int>(std::lround(x * unit)),
                               origin.top() + static_cast<int>(std::lround(y * unit)));
    }

    static constexpr int RenderDpi = 72;
    const std::string Pdf = fs::absolute("report.pdf");
    TCoreRuntime Core;
    TSuperFormEngine Forms;
    TSuperFormComponents Components{Forms};
    std::map<std::string, TNamedValue> Answers;
    std::map<std::string, int> Asked;
    int CachedPictures = 0;
};

TEST(SuperDocument, BindsItsFirstPageAndTellsWhenItHasLoaded) {
    const TCoreRuntime core;
    QWidget hidden;
    TSuperDocument document(&hidden);
    std::vector<std::string> heard;
    document.OnPagesBound = [&] { heard.push_back("bound " + std::to_string(document.PageWidth())); };
    document.OnPageIndexChanged = [&] { heard.push_back("page " + std::to_string(document.PageIndex())); };
    document.OnLoaded = [&] { heard.emplace_back("loaded"); };
    document.LoadFromText(R"(<SuperDocument><Document Width="210" Height="297"><Pages/></Document></SuperDocument>)");
    EXPECT_THAT(heard, ElementsAre("bound 210", "page 0", "loaded"));
}

TEST_F(Report, ScalesTheA4PageByOneFactorAndPlacesLabelsAsAligned) {
    Print(PageDocument(Label("Detail", Area(0, 50, 100, 60), "Origin") +
                       Label("Detail", Area(100, 50, 200, 60), "Shifted") +
                       Label("Detail", Area(0, 100, 210, 140), "Centred", R"(<Alignment Value="alCenterMiddle"/>)") +
                       Label("Detail", Area(0, 150, 210, 190), "Corner", R"(<Alignment Value="alRightBottom"/>)") +
                       Label("Detail", Area(0, 200, 30, 210), "A caption far too long for its little box",
                             R"(<AdjustFontSize Value="1"/><Font Name="DejaVu Sans" Size="40"/>)")));
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 1U);
    const auto& page = pages[0];
    const QRectF origin = WordOn(page, "Origin").Box;
    EXPECT_NEAR(WordOn(page, "Shifted").Box.left() - origin.left(), Points(100), 1);
    EXPECT_NEAR(WordOn(page, "Shifted").Box.top(), origin.top(), 0.5);

    const QRectF centred = WordOn(page, "Centred").Box;
    EXPECT_NEAR(centred.center().x() - origin.left(), Points(105), 2);
    EXPECT_NEAR(centred.center().y() - origin.top(), Points(70), 3);
    const QRectF corner = WordOn(page, "Corner").Box;
    EXPECT_NEAR(corner.right() - origin.left(), Points(210), 3);
    EXPECT_NEAR(corner.bottom() - origin.top(), Points(140), 3);

    const QRectF shrunk = WordOn(page, "A").Box.united(WordOn(page, "box").Box);
    EXPECT_LE(shrunk.width(), Points(30) + 1) << "the font shrank until the caption fitted";
    EXPECT_GT(shrunk.width(), Points(20));
}

TEST_F(Report, LongGridRepeatsItsHeaderOnEveryPageAndWhatFollowsMovesDown) {
    Answers["list:Grid"] = GridAnswer(100);
    Print(PageDocument(HeaderAndFooter + Grid() + Label("Detail", Area(20, 45, 190, 53), "After", Middle)));
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 4U) << "30 rows below the header on the first page, 31 on each further one";

    std::vector<std::string> rows;
    for (const auto& page : pages) {
        SCOPED_TRACE(&page - pages.data());
        const QRectF header = WordOn(page, "Number").Box;
        const QRectF footer = WordOn(page, "Foot").Box;
        EXPECT_TRUE(HasWord(page, "Title"));
        if (&page != pages.data()) {
            EXPECT_NEAR(WordOn(pages[0], "Number").Box.top() - header.top(), Points(10), 1)
                << "further pages start the grid at the top of the body, 10 above its place on the first";
        }
        for (const TPdfWord& word : page) {
            if (word.Text.starts_with("R") && word.Text.size() == 4) {
                rows.push_back(word.Text);
                EXPECT_GT(word.Box.top(), header.bottom());
                EXPECT_LT(word.Box.bottom(), footer.top());
            }
        }
    }
    std::vector<std::string> expected;
    for (int n = 1; n <= 100; ++n) {
        expected.push_back(RowName(n));
    }
    EXPECT_THAT(rows, ElementsAreArray(expected)) << "no row lost or printed twice";
    ASSERT_TRUE(HasWord(pages.back(), "After"));
    EXPECT_NEAR(WordOn(pages.back(), "After").Box.top() - WordOn(pages.back(), "R100").Box.top(), Points(13), 1)
        << "it keeps the five units below the grid's end that it had below the grid's area";
}

TEST_F(Report, WhatNoLongerFitsBelowAGridStartsANewPage) {
    for (const auto& [rows, pageOfAfter] : {std::pair{3, 0}, std::pair{28, 0}, std::pair{29, 1}}) {
        SCOPED_TRACE(rows);
        Answers["list:Grid"] = GridAnswer(rows);
        Print(PageDocument(HeaderAndFooter + Grid() + Label("Detail", Area(20, 45, 190, 53), "After", Middle)));
        const auto pages = Pages();
        ASSERT_EQ(pages.size(), static_cast<std::size_t>(pageOfAfter + 1));
        const QRectF after = WordOn(pages.back(), "After").Box;
        if (pageOfAfter == 0) {
            EXPECT_NEAR(after.top() - WordOn(pages[0], RowName(rows)).Box.top(), Points(13), 1);
        } else {
            EXPECT_NEAR(WordOn(pages[0], "Number").Box.top() - after.top(), Points(10), 1)
                << "at the body's top, where a grid's header would be";
        }
    }
}

TEST_F(Report, WhatEveryPageCarriesStaysInPlaceWhenTheBodyHasMovedBeforeAPageBreak) {
    Answers["list:Grid"] = GridAnswer(3);
    Answers["side:Grid"] = ReplaceAll(GridAnswer(1), "Number", "Heading");
    const std::string headerGrid =
        Comp("Grid", "Header", Area(100, 10, 190, 20),
             R"(<Resource Value="side"/><RowHeight Value="8"/><Font Name="DejaVu Sans" Size="10"/>)"
             R"(<HeaderFont Name="DejaVu Sans" Size="10"/>)");
    Print(PageDocument(HeaderAndFooter + headerGrid + Grid() + Label("Detail", Area(20, 270, 190, 278), "Moved")));
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 2U) << "the grid moved the label below the body's end";
    EXPECT_TRUE(HasWord(pages[1], "Moved"));
    EXPECT_NEAR(WordOn(pages[1], "Heading").Box.top(), WordOn(pages[0], "Heading").Box.top(), 0.5)
        << "the header's grid does not move with the body";
}

TEST_F(Report, GridWithoutAutoSizeStopsAtItsArea) {
    Answers["list:Grid"] = GridAnswer(100);
    Print(PageDocument(HeaderAndFooter + Comp("Grid", "Detail", Area(20, 30, 190, 80),
                                              R"(<Resource Value="list"/><RowHeight Value="8"/>)")));
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_TRUE(HasWord(pages[0], "R005")) << "30 + 8 for the header + 5 rows of 8 end at 78, before 80";
    EXPECT_FALSE(HasWord(pages[0], "R006"));
}

TEST_F(Report, AbsurdOrMissingNumbersEndThePrint) {
    const std::string grid = Grid();
    struct TCase {
        const char* Name;
        std::string Document;
        std::string Grid;  ///< the grid's answer
        int Pages;         ///< -1: nothing printed
    };
    const std::string footerOverHeader =
        Label("Header", Area(20, 10, 190, 150), "Title") + Label("Footer", Area(20, 100, 190, 120), "Foot");
    const TCase cases[] = {
        {"footer above the header", PageDocument(footerOverHeader + grid), GridAnswer(50), 2},
        {"footer at the header",
         PageDocument(Label("Header", Area(20, 10, 190, 100), "Title") +
                      Label("Footer", Area(20, 100, 190, 120), "Foot") + grid),
         GridAnswer(50), 2},
        {"row taller than the page",
         PageDocument(HeaderAndFooter + Grid(R"(<AutoSize Value="1"/><RowHeight Value="400"/>)")), GridAnswer(50), 2},
        {"rows of no height", PageDocument(HeaderAndFooter + Grid(R"(<AutoSize Value="1"/><RowHeight Value="0"/>)")),
         GridAnswer(5000), 1},
        {"rows of negative height",
         PageDocument(HeaderAndFooter + Grid(R"(<AutoSize Value="1"/><RowHeight Value="-8"/>)")), GridAnswer(500), 1},
        {"row height no number",
         PageDocument(HeaderAndFooter + Grid(R"(<AutoSize Value="1"/><RowHeight Value="tall"/>)")), GridAnswer(50), 1},
        {"grid of no width", PageDocument(HeaderAndFooter + grid),
         ReplaceAll(GridAnswer(40), R"(<Grid Width="300")", R"(<Grid Width="0")"), 2},
        {"grid that is no document", PageDocument(HeaderAndFooter + grid), "<Grid><Rows", 1},
        {"page of no width", PageDocument(grid, {}, R"(Width="0" Height="297")"), GridAnswer(5), -1},
        {"page height no number", PageDocument(grid, {}, R"(Width="210" Height="tall")"), GridAnswer(5), -1},
        {"page of negative size", PageDocument(grid, {}, R"(Width="-210" Height="-297")"), GridAnswer(5), -1},
        {"page size missing", PageDocument(grid, {}, ""), GridAnswer(5), -1},
        {"areas past any page",
         PageDocument(HeaderAndFooter + Label("Detail", Area(-2000000000, 99999999, 2000000000, 2000000000), "Far") +
                      Comp("Rect", "Detail", R"(Left="99999999999999999999" Top="-1" Right="3e9" Bottom="x")")),
         GridAnswer(5), 1},
        {"huge font shrunk",
         PageDocument(Label("Detail", Area(20, 20, 40, 30), "Huge",
                            R"(<AdjustFontSize Value="1"/><Font Name="DejaVu Sans" Size="2000000000"/>)")),
         GridAnswer(5), 1},
        {"rich text in a body of no height",
         PageDocument(footerOverHeader + Text(),
                      R"(<notes Group="RichText">)" + EncodeString(Paragraphs(90), TEncoding::Xml) + "</notes>"),
         GridAnswer(5), 1},
        {"rich text of a line taller than the body",
         PageDocument(HeaderAndFooter + Text(), R"(<notes Group="RichText">)" +
                                                    EncodeString(R"({\rtf1\fs1600 I\par I\par})", TEncoding::Xml) +
                                                    "</notes>"),
         GridAnswer(5), 2},
        {"kinds that are not registered",
         PageDocument(HeaderAndFooter + Comp("Pagers", "Detail", Area(20, 30, 190, 60)) + Comp("Bogus", "Detail", "")),
         GridAnswer(5), 1},
        {"huge pen", PageDocument(Comp("Line", "Detail", Area(20, 20, 40, 30), R"(<Pen Width="2000000000"/>)")),
         GridAnswer(5), 1},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        Answers["list:Grid"] = test.Grid;
        Print(test.Document);
        EXPECT_FALSE(PrintCenter().Printing()) << "the printer document was ended";
        EXPECT_EQ(FileExists(Pdf) ? ReadPrintedPdf(Pdf, 10).Pages : -1, test.Pages);
    }
}

TEST_F(Report, EndsTheBodyOnAFailureAndAbortsAPrintThatFailsElsewhere) {
    Answers["list:Grid"] = GridAnswer(100);
    const std::string failingBody = Label("Detail", Area(20, 100, 190, 110), "x", R"(<Resource Value="Boom"/>)");
    Print(PageDocument(HeaderAndFooter + Grid() + failingBody + Label("Detail", Area(20, 150, 190, 160), "Never")));
    auto pages = Pages();
    ASSERT_EQ(pages.size(), 4U) << "what the body printed before the failure is kept";
    EXPECT_FALSE(HasWord(pages.back(), "Never"));
    EXPECT_FALSE(PrintCenter().Printing());

    Print(PageDocument(HeaderAndFooter + Label("Footer", Area(20, 290, 190, 295), "x", R"(<Resource Value="Boom"/>)") +
                       Grid()));
    EXPECT_FALSE(FileExists(Pdf)) << "a failure outside the body drops the document";
    EXPECT_FALSE(PrintCenter().Printing()) << "and leaves no document open for the next print";

    Print(PageDocument(HeaderAndFooter));
    EXPECT_EQ(Pages().size(), 1U);
}

TEST_F(Report, LabelsShowWindowsTextAsWellAsUtf8) {
    Answers["old:String"] = std::string("Caf\xe9");
    Print(PageDocument(Label("Detail", Area(20, 50, 190, 60), "", R"(<Resource Value="old"/>)") +
                       Label("Detail", Area(20, 70, 190, 80),
                             "Stra\xc3\x9f"
                             "e")));
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_TRUE(HasWord(pages[0], "Caf\xc3\xa9"));
    EXPECT_TRUE(HasWord(pages[0], "Stra\xc3\x9f"
                                  "e"));
}

TEST_F(Report, PrintsOnlyTheFirstPageOfTheDocument) {
    Print(PageDocument(Label("Detail", Area(20, 50, 190, 60), "Earlier") + "</Page><Page>" +
                       Label("Detail", Area(20, 50, 190, 60), "Later")));
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_TRUE(HasWord(pages[0], "Earlier"));
    EXPECT_FALSE(HasWord(pages[0], "Later"));
}

TEST_F(Report, PaperDefinitionAddsMarginsTitleAndItsOwnSections) {
    Answers["list:Grid"] = GridAnswer(70);
    Answers["PaperTitle:_sys:PaperDefinition"] = std::string("Quarterly");
    Answers["PaperDef:_sys:PaperDefinition"] = std::string(
        R"(<Paper><Margins Left="10" Top="10" Right="10" Bottom="10"/><Components Width="100" Height="100">)" +
        Label("EveryPaper", Area(0, 0, 50, 5), "Every") + Label("FirstPaper", Area(0, 50, 50, 55), "First") +
        Label("LastPaper", Area(0, 95, 50, 100), "Last") + "</Components></Paper>");
    Print(PageDocument(Label("Header", Area(0, 0, 190, 10), "Title") + Grid()));
    ASSERT_TRUE(FileExists(Pdf));
    EXPECT_EQ(ReadPrintedPdf(Pdf, 10).Title, "Quarterly");
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 3U);
    for (const auto& page : pages) {
        SCOPED_TRACE(&page - pages.data());
        EXPECT_TRUE(HasWord(page, "Every"));
        EXPECT_EQ(HasWord(page, "First"), &page == &pages.front());
        EXPECT_EQ(HasWord(page, "Last"), &page == &pages.back());
        EXPECT_NEAR(WordOn(page, "Title").Box.left() - WordOn(page, "Every").Box.left(), 10 * PointsPerMm, 1)
            << "the document's own components lie inside the margins";
        EXPECT_NEAR(WordOn(page, "Title").Box.top() - WordOn(page, "Every").Box.top(), 10 * PointsPerMm, 1);
    }

    Answers["PaperTitle:_sys:PaperDefinition"] = std::string(255, 'T');
    Answers["PaperDef:_sys:PaperDefinition"] =
        std::string(R"(<Paper><Components Width="0" Height="-4">)" +
                    Label("EveryPaper", Area(0, 0, 3000, 600), "Every") + "</Components></Paper>");
    Print(PageDocument(Label("Header", Area(0, 0, 190, 10), "Title")));
    EXPECT_EQ(ReadPrintedPdf(Pdf, 10).Title, "")
        << "a title of 255 characters is too long, and the job keeps none from the one before";
    EXPECT_TRUE(HasWord(Pages().at(0), "Every")) << "a paper of no size counts as 1 by 1";
}

TEST_F(Report, GoesOnInADocumentThatIsAlreadyOpenAndLeavesItToItsOwner) {
    ASSERT_TRUE(PrintCenter().BeginDoc("Album"));
    PrintCenter().Canvas()->drawText(QPoint(200, 200), "Before");
    Print(PageDocument(Label("Detail", Area(20, 50, 190, 60), "Report")));
    EXPECT_FALSE(FileExists(Pdf));
    ASSERT_TRUE(PrintCenter().Printing()) << "the document is still open";
    ASSERT_TRUE(PrintCenter().EndDoc());
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_TRUE(HasWord(pages[0], "Before"));
    EXPECT_FALSE(HasWord(pages[0], "Report"));
    EXPECT_TRUE(HasWord(pages[1], "Report")) << "on a new page";
    EXPECT_EQ(ReadPrintedPdf(Pdf, 10).Title, "Album");
}

TEST_F(Report, MarginsScaleByThePrintersWholePixelsPerMillimetreEachWayOnItsOwn) {
    PrintCenter().SetPrinterResolution(600);
    ASSERT_EQ(PrintCenter().GetPrinterDpi(), QSize(600, 600));
    const QSize page = PrintCenter().GetPageSizePixels();
    // The paper's components count in printer pixels: its rectangle marks the printable area.
    Answers["PaperDef:_sys:PaperDefinition"] =
        FormatText(R"(<Paper><Margins Left="10" Top="15" Right="20" Bottom="5"/><Components Width="%d" Height="%d">%s)"
                   "</Components></Paper>",
                   {std::to_string(page.width()), std::to_string(page.height()),
                    FilledRect("EveryPaper", Area(0, 0, page.width(), page.height()), Yellow)});
    Print(PageDocument(FilledRect("Detail", Area(0, 0, 210, 297), Red)));
    constexpr int Dpi = 300;
    const TPrintedPdf pdf = ReadPrintedPdf(Pdf, Dpi);
    ASSERT_EQ(pdf.Pages, 1);
    const QRect printable = BoundsOf(pdf.Rendered[0], Yellow) | BoundsOf(pdf.Rendered[0], Red);
    const QRect body = BoundsOf(pdf.Rendered[0], Red);
    // 24 printer pixels to a millimetre, where 600 dpi has 23.62; the page counts only its whole millimetres.
    const auto rendered = [](double printerPixels) { return printerPixels * Dpi / 600; };
    EXPECT_NEAR(body.left() - printable.left(), rendered(24 * 10), 2);
    EXPECT_NEAR(body.top() - printable.top(), rendered(24 * 15), 2);
    const int pageWidthMm = page.width() / 24;
    const int pageHeightMm = page.height() / 24;
    EXPECT_NEAR(body.width(), rendered(24 * (pageWidthMm - 30)), 2);
    EXPECT_NEAR(body.height(), rendered(24 * (pageHeightMm - 20)), 2);
    EXPECT_GT(std::abs(body.width() / 210.0 - body.height() / 297.0), 0.02 * body.width() / 210.0)
        << "the horizontal and the vertical scale differ";
}

TEST_F(Report, MarginsThatLeaveNoRoomPrintNothing) {
    for (const char* margins : {R"(Left="105" Right="105")", R"(Top="200" Bottom="97")", R"(Left="300")"}) {
        SCOPED_TRACE(margins);
        Answers["PaperDef:_sys:PaperDefinition"] = std::string("<Paper><Margins ") + margins + "/></Paper>";
        Print(PageDocument(HeaderAndFooter));
        EXPECT_FALSE(FileExists(Pdf));
        EXPECT_FALSE(PrintCenter().Printing());
    }
}

TEST_F(Report, DrawsPicturesOfItsResourcesFittedAndDecodesEachOnce) {
    const std::string red = SaveBitmapToText(Filled(40, 20, Qt::red), TSaveFormat::Png, 24).value();
    const std::string image = R"(<Resource Value="logo"/><CopyMode Value="cmSrcAnd"/>)";
    Print(PageDocument(Comp("Image", "Detail", Area(10, 10, 110, 110), image) +
                           Comp("Image", "Detail", Area(10, 150, 60, 200), image) +
                           Comp("Image", "Detail", Area(150, 150, 200, 200), R"(<Resource Value="broken"/>)") +
                           Label("Detail", Area(10, 220, 200, 230), "Bye", R"(<Resource Value="greeting"/>)") +
                           Label("Detail", Area(10, 240, 200, 250), "Bye", R"(<Resource Value="wrong"/>)"),
                       R"(<logo Group="Picture">)" + red + R"(</logo><broken Group="Picture">mime64:/AAAA</broken>)" +
                           R"(<greeting Group="String">Hello</greeting><wrong Group="RichText">Text</wrong>)"));
    EXPECT_EQ(CachedPictures, 2) << "the logo once, the broken picture once";
    const TPrintedPdf pdf = ReadPrintedPdf(Pdf, 72);
    ASSERT_EQ(pdf.Pages, 1);
    const QRect drawn = BoundsOf(pdf.Rendered[0], qRgb(255, 0, 0));
    EXPECT_NEAR(drawn.width(), Points(100), 3) << "as wide as its area";
    EXPECT_NEAR(drawn.height(), Points(150 + 50 - 10) - Points(25) - Points(12.5), 3)
        << "each half as high as wide, in the middle of its area";
    const auto words = PdfWords(Pdf).at(0);
    EXPECT_TRUE(HasWord(words, "Hello"));
    EXPECT_FALSE(HasWord(words, "Text")) << "a resource of another group is not found";
    EXPECT_FALSE(HasWord(words, "Bye")) << "a label of a resource shows only the resource";
}

std::string Described(const QRectF& rect) {
    return FormatText("%s, %s to %s, %s", {std::to_string(rect.left()), std::to_string(rect.top()),
                                           std::to_string(rect.right()), std::to_string(rect.bottom())});
}

/// Whether what printed lies where the rectangle in document units says, within a unit on each side.
testing::AssertionResult Near(const QRectF& placed, const QRectF& expected) {
    const auto near = [](double a, double b) { return std::abs(a - b) <= 1; };
    if (near(placed.left(), expected.left()) && near(placed.top(), expected.top()) &&
        near(placed.right(), expected.right()) && near(placed.bottom(), expected.bottom())) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "printed at " << Described(placed) << ", not at " << Described(expected);
}

TEST_F(Report, PagerPrintsItsPicturesInRowsAndWhatFollowsMovesBelowThem) {
    const std::vector<QRgb> colours{Red, Green, Blue, Yellow, Magenta};
    Answers["photos:Pager"] = PagerAnswer(colours);
    struct TCase {
        const char* Name;
        std::string Properties;
        std::vector<QRectF> Cells;  ///< of the pictures that print, in order
        int FollowerTop;
    };
    const TCase cases[] = {
        {"three a row, rows of 30",
         R"(<ImagesPerLine Value="3"/><RowHeight Value="30"/><AutoSize Value="1"/>)",
         {Fitted(20, 30, 70, 60), Fitted(70, 30, 120, 60), Fitted(120, 30, 170, 60), Fitted(20, 60, 70, 90),
          Fitted(70, 60, 120, 90)},
         95},
        {"all in one row as high as the area",
         R"(<ImagesPerLine Value="0"/><RowHeight Value="0"/><AutoSize Value="1"/>)",
         {Fitted(20, 30, 50, 60), Fitted(50, 30, 80, 60), Fitted(80, 30, 110, 60), Fitted(110, 30, 140, 60),
          Fitted(140, 30, 170, 60)},
         65},
        {"without AutoSize only the rows within the area",
         R"(<ImagesPerLine Value="2"/><RowHeight Value="20"/><AutoSize Value="0"/>)",
         {Fitted(20, 30, 95, 50), Fitted(95, 30, 170, 50)},
         65},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        Print(PageDocument(Origin + Pager(Area(20, 30, 170, 60), test.Properties) +
                           FilledRect("Detail", Area(20, 65, 190, 73), DarkGreen)));
        const auto pages = Rendered();
        ASSERT_EQ(pages.size(), 1U);
        for (std::size_t n = 0; n != colours.size(); ++n) {
            SCOPED_TRACE(n);
            const QRectF placed = Placed(pages[0], colours[n]);
            if (n < test.Cells.size()) {
                EXPECT_TRUE(Near(placed, test.Cells[n]));
            } else {
                EXPECT_TRUE(placed.isEmpty()) << "beyond the area";
            }
        }
        EXPECT_TRUE(Near(Placed(pages[0], DarkGreen), QRectF(20, test.FollowerTop, 170, 8)));
    }
}

TEST_F(Report, PagerRowsThatNoLongerFitGoOnTheNextPageAndWhatFollowsWithThem) {
    Answers["photos:Pager"] = PagerAnswer({Red, Green, Blue, Yellow, Magenta, Cyan});
    Print(PageDocument(HeaderAndFooter + Origin +
                       Pager(Area(20, 200, 190, 260), R"(<ImagesPerLine Value="2"/><RowHeight Value="50"/>)"
                                                      R"(<AutoSize Value="1"/>)") +
                       FilledRect("Detail", Area(20, 265, 190, 273), DarkGreen)));
    const auto pages = Rendered();
    ASSERT_EQ(pages.size(), 2U) << "the second row would end at 300, below the body's end at 280";
    EXPECT_TRUE(Near(Placed(pages[0], Red), Fitted(20, 200, 105, 250)));
    EXPECT_TRUE(Near(Placed(pages[0], Green), Fitted(105, 200, 190, 250)));
    for (const QRgb later : {Blue, Yellow, Magenta, Cyan, DarkGreen}) {
        EXPECT_TRUE(Placed(pages[0], later).isEmpty());
    }
    EXPECT_TRUE(Near(Placed(pages[1], Blue), Fitted(20, 20, 105, 70))) << "at the top of the body";
    EXPECT_TRUE(Near(Placed(pages[1], Yellow), Fitted(105, 20, 190, 70)));
    EXPECT_TRUE(Near(Placed(pages[1], Magenta), Fitted(20, 70, 105, 120)));
    EXPECT_TRUE(Near(Placed(pages[1], Cyan), Fitted(105, 70, 190, 120)));
    EXPECT_TRUE(Near(Placed(pages[1], DarkGreen), QRectF(20, 125, 170, 8)))
        << "5 below the last row, as below the area";
}

TEST_F(Report, PagerInAnAreaNarrowerThanHighPrintsDownItWithinIt) {
    Answers["photos:Pager"] = PagerAnswer({Red, Green, Blue});
    struct TCase {
        const char* Name;
        std::string Properties;
        std::vector<QRectF> Cells;
    };
    const TCase cases[] = {
        {"as wide as the area",
         R"(<RowHeight Value="0"/>)",
         {Fitted(20, 30, 60, 70), Fitted(20, 70, 60, 110), Fitted(20, 110, 60, 150)}},
        {"RowHeight wide",
         R"(<RowHeight Value="20"/>)",
         {Fitted(20, 30, 40, 70), Fitted(20, 70, 40, 110), Fitted(20, 110, 40, 150)}},
        {"never wider than the area",
         R"(<RowHeight Value="100"/>)",
         {Fitted(20, 30, 60, 70), Fitted(20, 70, 60, 110), Fitted(20, 110, 60, 150)}},
        {"as many as ImagesPerLine",
         R"(<ImagesPerLine Value="2"/>)",
         {Fitted(20, 30, 60, 90), Fitted(20, 90, 60, 150)}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        Print(PageDocument(HeaderAndFooter + Origin +
                           Pager(Area(20, 30, 60, 150), test.Properties + R"(<AutoSize Value="1"/>)") +
                           FilledRect("Detail", Area(20, 155, 60, 160), DarkGreen)));
        const auto pages = Rendered();
        ASSERT_EQ(pages.size(), 1U);
        for (std::size_t n = 0; n != 3; ++n) {
            SCOPED_TRACE(n);
            const QRectF placed = Placed(pages[0], std::vector{Red, Green, Blue}[n]);
            if (n < test.Cells.size()) {
                EXPECT_TRUE(Near(placed, test.Cells[n]));
            } else {
                EXPECT_TRUE(placed.isEmpty());
            }
        }
        EXPECT_TRUE(Near(Placed(pages[0], DarkGreen), QRectF(20, 155, 40, 5))) << "a column moves nothing";
    }
}

TEST_F(Report, PagerRowsWithoutAutoSizeGoOnTheNextPageAtTheFooterAndStopWhereTheAreaIsUsedUp) {
    Answers["photos:Pager"] = PagerAnswer({Red, Green, Blue, Yellow, Magenta, Cyan});
    Print(PageDocument(HeaderAndFooter + Origin +
                       Pager(Area(20, 240, 190, 296), R"(<ImagesPerLine Value="2"/><RowHeight Value="28"/>)"
                                                      R"(<AutoSize Value="0"/>)") +
                       FilledRect("Detail", Area(20, 298, 190, 304), DarkGreen)));
    const auto pages = Rendered();
    ASSERT_EQ(pages.size(), 2U) << "the second row would end at 296, below the body's end at 280";
    EXPECT_TRUE(Near(Placed(pages[0], Red), Fitted(20, 240, 105, 268)));
    EXPECT_TRUE(Near(Placed(pages[0], Green), Fitted(105, 240, 190, 268)));
    EXPECT_TRUE(Placed(pages[0], Blue).isEmpty()) << "nothing over the footer";
    EXPECT_TRUE(Near(Placed(pages[1], Blue), Fitted(20, 20, 105, 48))) << "at the top of the body";
    EXPECT_TRUE(Near(Placed(pages[1], Yellow), Fitted(105, 20, 190, 48)));
    for (const auto& page : pages) {
        EXPECT_TRUE(Placed(page, Magenta).isEmpty()) << "the area's 56 units hold two rows of 28";
        EXPECT_TRUE(Placed(page, Cyan).isEmpty());
    }
    EXPECT_TRUE(Near(Placed(pages[1], DarkGreen), QRectF(20, 50, 170, 6))) << "2 below the last row, as below the area";
}

/// Pagers that no page can hold as they say: the print ends, and each picture that has room prints.
TEST_F(Report, PagerThatNoPageHoldsEndsThePrintAndPrintsWhatItCan) {
    const std::vector<QRgb> colours{Red, Green, Blue};
    Answers["photos:Pager"] = PagerAnswer(colours);
    const std::string footerOverHeader =
        Label("Header", Area(20, 10, 190, 150), "Title") + Label("Footer", Area(20, 100, 190, 120), "Foot");
    const std::string after = FilledRect("Detail", Area(20, 65, 190, 73), DarkGreen);
    const std::string huge = "9223372036854775807";
    const std::string hugeRows = R"(<RowHeight Value=")" + huge + R"("/>)";
    struct TCase {
        const char* Name;
        std::string Components;
        std::vector<int> PageOf;  ///< of red, green, blue and what follows; -1: not printed
    };
    const TCase cases[] = {
        {"body of no height: the pager stays in its area",
         footerOverHeader + Pager(Area(20, 30, 190, 60), R"(<ImagesPerLine Value="2"/><RowHeight Value="30"/>)"
                                                         R"(<AutoSize Value="1"/>)"),
         {0, 0, -1, -1}},
        {"rows taller than the body: each on a page of its own",
         HeaderAndFooter +
             Pager(Area(20, 30, 190, 60), R"(<ImagesPerLine Value="1"/><RowHeight Value="270"/>)"
                                          R"(<AutoSize Value="1"/>)") +
             after,
         {1, 2, 3, 4}},
        {"a huge row height",
         HeaderAndFooter +
             Pager(Area(20, 30, 190, 60), R"(<ImagesPerLine Value="2"/><AutoSize Value="1"/>)" + hugeRows) + after,
         {1, 1, 2, 3}},
        {"a row taller than the body at its top: cut where it stands",
         HeaderAndFooter + Pager(Area(20, 20, 190, 40), R"(<RowHeight Value="300"/>)"),
         {0, 0, 0, -1}},
        {"a column taller than the body",
         HeaderAndFooter + Pager(Area(20, 30, 60, 300), R"(<ImagesPerLine Value="1"/>)"),
         {1, -1, -1, -1}},
        {"an area of no width", HeaderAndFooter + Pager(Area(20, 30, 20, 60), "") + after, {-1, -1, -1, 0}},
        {"an area of no height, with rows",
         HeaderAndFooter + Pager(Area(20, 30, 190, 30), R"(<RowHeight Value="20"/>)"),
         {0, 0, 0, -1}},
        {"a huge ImagesPerLine",
         HeaderAndFooter + Pager(Area(20, 30, 190, 60), R"(<ImagesPerLine Value=")" + huge + R"("/>)"),
         {0, 0, 0, -1}},
        {"an area past any page",
         HeaderAndFooter + Pager(R"(Left="-9000000000000000000" Top="30" Right="9000000000000000000" Bottom="60")", ""),
         {-1, -1, -1, -1}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        Print(PageDocument(Origin + test.Components));
        EXPECT_FALSE(PrintCenter().Printing()) << "the printer document was ended";
        const auto pages = Rendered();
        ASSERT_EQ(static_cast<int>(pages.size()), std::max(1, *std::ranges::max_element(test.PageOf) + 1));
        for (std::size_t n = 0; n != test.PageOf.size(); ++n) {
            SCOPED_TRACE(n);
            for (std::size_t page = 0; page != pages.size(); ++page) {
                const QRgb colour = n < colours.size() ? colours[n] : DarkGreen;
                EXPECT_EQ(!Placed(pages[page], colour).isEmpty(), static_cast<int>(page) == test.PageOf[n]) << page;
            }
        }
    }
    // Where the pictures of a row taller than the body lie: on the body of their page, cut at its end.
    Print(PageDocument(HeaderAndFooter + Origin +
                       Pager(Area(20, 30, 190, 60), R"(<ImagesPerLine Value="1"/><RowHeight Value="270"/>)"
                                                    R"(<AutoSize Value="1"/>)")));
    const auto pages = Rendered();
    ASSERT_EQ(pages.size(), 4U);
    EXPECT_TRUE(Near(Placed(pages[1], Red), Fitted(20, 20, 190, 280)));
    EXPECT_TRUE(Near(Placed(pages[3], Blue), Fitted(20, 20, 190, 280)));
}

TEST_F(Report, PagerThatIsMissingEmptyOrUnreadablePrintsNothingAndMovesNothing) {
    Answers["list:Grid"] = GridAnswer(3);
    const std::string before = HeaderAndFooter + Origin + Grid();
    const std::string after = FilledRect("Detail", Area(20, 60, 190, 68), DarkGreen);
    Print(PageDocument(before + after));
    const auto reference = Rendered();
    ASSERT_EQ(reference.size(), 1U);
    const QRectF moved = Placed(reference[0], DarkGreen);
    EXPECT_NEAR(moved.top(), 82, 1) << "below the grid's header and three rows, which end 22 below its area";

    const std::string pager = Pager(Area(20, 45, 190, 55), R"(<AutoSize Value="1"/><RowHeight Value="10"/>)");
    for (const auto& [name, answer] : std::initializer_list<std::pair<const char*, std::optional<std::string>>>{
             {"no pager", std::nullopt},
             {"no pages", "<Pager><Items/></Pager>"},
             {"no document", "<Pager><Items><Item"},
             {"pages without pictures or with damaged ones",
              R"(<Pager><Items><Item/><Item><Image Type="png">mime64:/AAAA</Image></Item><Item><Image>)"
              "hexbin2:/</Image></Item></Items></Pager>"}}) {
        SCOPED_TRACE(name);
        Answers.erase("photos:Pager");
        if (answer) {
            Answers["photos:Pager"] = *answer;
        }
        Print(PageDocument(before + pager + after));
        const auto pages = Rendered();
        ASSERT_EQ(pages.size(), 1U);
        EXPECT_EQ(Placed(pages[0], DarkGreen), moved);
    }
}

TEST_F(Report, DrawsRectanglesAndLinesWhereTheDocumentPutsThem) {
    // Pens are as wide as the printer's pixels say: a tenth and a twentieth of an inch, 2.54 and 1.27 units.
    const int dpi = PrintCenter().GetPrinterDpi().width();
    const std::string wide = std::to_string(dpi / 10), narrow = std::to_string(dpi / 20);
    Print(PageDocument(
        Origin + FilledRect("Detail", Area(30, 40, 90, 70), Red) +
        Comp("Rect", "Detail", Area(110, 40, 170, 70),
             R"(<Brush Style="bsClear"/><Pen Style="psSolid" Color="$FF0000" Width=")" + wide + R"("/>)") +
        Comp("Line", "Detail", Area(30, 100, 170, 160), R"(<Pen Color="$00FF00" Width=")" + narrow + R"("/>)") +
        Comp("Rect", "Detail", Area(30, 200, 90, 230),
             std::string(R"(<Brush Style="bsSolid" Color="$FF0000"/>)") +
                 R"(<Pen Style="psSolid" Color="$00FF00" Width=")" + wide + R"(" /><Visible Value="0"/>)")));
    const auto pages = Rendered();
    ASSERT_EQ(pages.size(), 1U);
    const QImage& page = pages[0];
    EXPECT_TRUE(Near(Placed(page, Red), QRectF(30, 40, 60, 30))) << "filled, without an outline";
    EXPECT_TRUE(Near(Placed(page, Blue), QRectF(110 - 1.27, 40 - 1.27, 60 + 2.54, 30 + 2.54)))
        << "outlined around its area, the pen's middle on the edge";
    EXPECT_EQ(ColourAt(page, 140, 55), QColor(Qt::white)) << "and empty inside";
    EXPECT_TRUE(Near(Placed(page, Green), QRectF(30 - 0.6, 100 - 0.6, 140 + 1.2, 60 + 1.2)))
        << "a line from the top-left to the bottom-right corner; the hidden rectangle adds nothing";
    EXPECT_EQ(ColourAt(page, 100, 130), QColor(Qt::green));
    EXPECT_EQ(ColourAt(page, 65, 115), QColor(Qt::green));
    EXPECT_EQ(ColourAt(page, 30, 160), QColor(Qt::white)) << "the other diagonal stays empty";
    EXPECT_EQ(ColourAt(page, 170, 100), QColor(Qt::white));
}

TEST_F(Report, BodyComponentStaysBelowTheFooterUntilWhatFlowedBeforeItMovesItToTheNextPage) {
    Answers["list:Grid"] = GridAnswer(3);
    const std::string below = FilledRect("Detail", Area(20, 284, 190, 296), DarkGreen);
    for (const auto& [name, before, pageOfIt, top] : {std::tuple{"nothing flowed before it", std::string(), 0U, 284},
                                                      std::tuple{"a grid before it moved the body", Grid(), 1U, 20}}) {
        SCOPED_TRACE(name);
        Print(PageDocument(HeaderAndFooter + Origin + before + below));
        const auto pages = Rendered();
        ASSERT_EQ(pages.size(), pageOfIt + 1);
        EXPECT_TRUE(Near(Placed(pages[pageOfIt], DarkGreen), QRectF(20, top, 170, 12)))
            << "where its area says, over the footer; or at the top of the next page's body";
    }
}

TEST_F(Report, LongRichTextFlowsOverPagesAndWhatFollowsMovesDown) {
    Print(PageDocument(HeaderAndFooter + Text() + Label("Detail", Area(20, 65, 190, 73), "After"),
                       R"(<notes Group="RichText">)" + EncodeString(Paragraphs(90), TEncoding::Xml) + "</notes>"));
    const auto pages = Pages();
    ASSERT_GE(pages.size(), 2U);
    std::vector<std::string> found;
    for (const auto& page : pages) {
        SCOPED_TRACE(&page - pages.data());
        const QRectF title = WordOn(page, "Title").Box;
        const QRectF foot = WordOn(page, "Foot").Box;
        for (const TPdfWord& word : page) {
            if (word.Text.size() == 3 && word.Text.starts_with("P")) {
                found.push_back(word.Text);
                EXPECT_GE(word.Box.top(), title.top() + Points(10) - 1) << "within the body";
                EXPECT_LE(word.Box.bottom(), foot.top() + 1);
            }
        }
    }
    std::vector<std::string> expected;
    for (int n = 1; n <= 90; ++n) {
        expected.push_back(Paragraph(n));
    }
    EXPECT_THAT(found, ElementsAreArray(expected)) << "every line once, in order";
    const auto& last = pages.back();
    ASSERT_TRUE(HasWord(last, "After"));
    EXPECT_NEAR(WordOn(last, "After").Box.top() - WordOn(last, Paragraph(90)).Box.bottom(), Points(5), 3)
        << "five units below the text's end, as it was below the text's area";
}

TEST_F(Report, RichTextWhoseFirstLineDoesNotFitAboveTheFooterGoesOnTheNextPageAndWhatFollowsWithIt) {
    for (const auto& [name, top] : {std::pair{"below the body", 282}, {"a unit above the body's end", 279}}) {
        SCOPED_TRACE(name);
        Print(PageDocument(
            HeaderAndFooter +
                Comp("Text", "Detail", Area(20, top, 190, 288), R"(<Resource Value="notes"/><AutoSize Value="1"/>)") +
                Label("Detail", Area(20, 290, 190, 296), "After"),
            R"(<notes Group="RichText">)" + EncodeString(Paragraphs(20), TEncoding::Xml) + "</notes>"));
        const auto pages = Pages();
        ASSERT_EQ(pages.size(), 2U);
        EXPECT_FALSE(HasWord(pages[0], Paragraph(1))) << "nothing of it over the footer";
        std::vector<std::string> found;
        for (const TPdfWord& word : pages[1]) {
            if (word.Text.size() == 3 && word.Text.starts_with("P")) {
                found.push_back(word.Text);
            }
        }
        std::vector<std::string> expected;
        for (int n = 1; n <= 20; ++n) {
            expected.push_back(Paragraph(n));
        }
        EXPECT_THAT(found, ElementsAreArray(expected)) << "all of it, on the next page";
        const QRectF title = WordOn(pages[1], "Title").Box;
        EXPECT_NEAR(WordOn(pages[1], Paragraph(1)).Box.top() - title.top(), Points(10), 2) << "at the top of the body";
        ASSERT_TRUE(HasWord(pages[1], "After"));
        EXPECT_NEAR(WordOn(pages[1], "After").Box.top() - WordOn(pages[1], Paragraph(20)).Box.bottom(), Points(2), 3)
            << "below the text's end, as it was below the text's area";
    }
}

TEST_F(Report, RichTextWithoutAutoSizeStaysInItsAreaAndPlainOrEncodedTextPrintsToo) {
    Print(PageDocument(HeaderAndFooter + Text(R"(<AutoSize Value="0"/>)"),
                       R"(<notes Group="RichText">)" + EncodeString(Paragraphs(90), TEncoding::Xml) + "</notes>"));
    auto pages = Pages();
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_TRUE(HasWord(pages[0], "P01"));
    EXPECT_FALSE(HasWord(pages[0], "P20")) << "30 units hold fewer than 20 lines of 10 points";

    for (const std::string& value : {std::string("Plain words"), EncodeString("Plain words", TEncoding::Mime64)}) {
        SCOPED_TRACE(value);
        Print(PageDocument(HeaderAndFooter + Text(), R"(<notes Group="RichText">)" + value + "</notes>"));
        pages = Pages();
        ASSERT_EQ(pages.size(), 1U);
        EXPECT_TRUE(HasWord(pages[0], "Plain"));
    }
}

TEST_F(Report, WhatEveryPageCarriesStaysInItsAreaHoweverLongItIs) {
    // Lines "S001 ...", each one line at 10 points, distinct from the body's paragraphs.
    std::string lines = R"({\rtf1\ansi\deff0{\fonttbl{\f0 DejaVu Sans;}}\f0\fs20 )";
    for (int n = 1; n <= 300; ++n) {
        lines += "S" + ZeroPad(n, 3) + " of the section\\par ";
    }
    lines += "}";
    const std::string body = R"(<notes Group="RichText">)" + EncodeString(Paragraphs(90), TEncoding::Xml) +
                             R"(</notes><side Group="RichText">)" + EncodeString(lines, TEncoding::Xml) + "</side>";
    const std::string gridProperties =
        R"(<Resource Value="side"/><AutoSize Value="1"/><RowHeight Value="8"/>)"
        R"(<Font Name="DejaVu Sans" Size="10"/><HeaderFont Name="DejaVu Sans" Size="10"/>)";
    struct Case {
        std::string Section;
        std::string Area;
    };
    for (const Case& section : {Case{"Header", Area(20, 0, 190, 20)}, Case{"Footer", Area(20, 280, 190, 297)},
                                Case{"EveryPage", Area(20, 100, 190, 120)}, Case{"EveryPaper", Area(20, 0, 190, 20)}}) {
        for (const std::string kind : {"Grid", "Text"}) {
            SCOPED_TRACE(section.Section + " " + kind);
            const std::string component =
                Comp(kind, section.Section, section.Area,
                     kind == "Grid" ? gridProperties : std::string(R"(<Resource Value="side"/><AutoSize Value="1"/>)"));
            const bool paper = section.Section == "EveryPaper";
            Answers.clear();
            Answers["side:Grid"] = GridAnswer(90);
            if (paper) {
                Answers["PaperDef:_sys:PaperDefinition"] = std::string(
                    R"(<Paper><Components Width="210" Height="297">)" + component + "</Components></Paper>");
            }
            Print(PageDocument(HeaderAndFooter + (paper ? std::string() : component) + Text(), body));
            const auto pages = Pages();
            ASSERT_GE(pages.size(), 2U) << "the body still flows over pages";
            std::vector<std::string> paragraphs;
            for (const auto& page : pages) {
                SCOPED_TRACE(&page - pages.data());
                const std::string first = kind == "Grid" ? "R001" : "S001";
                EXPECT_TRUE(HasWord(page, first)) << "every page carries it";
                EXPECT_FALSE(HasWord(page, kind == "Grid" ? "R003" : "S010")) << "cut at its area";
                for (const TPdfWord& word : page) {
                    if (word.Text.size() == 3 && word.Text.starts_with("P")) {
                        paragraphs.push_back(word.Text);
                    }
                }
            }
            EXPECT_EQ(paragraphs.size(), 90U) << "the body is neither lost nor repeated";
        }
    }
}

TEST_F(Report, AnEmptyDefinitionPrintsOneEmptyA4Page) {
    Print("");
    const TPrintedPdf pdf = ReadPrintedPdf(Pdf, 10);
    EXPECT_EQ(pdf.Pages, 1);
    EXPECT_NEAR(pdf.PageSizePoints.width(), 595, 1);
}

/// The report macros, run by a form in a window as a user's click runs them.
class ReportMacros : public Report {
protected:
    ReportMacros() {
        Window.resize(640, 480);
        Form->resize(Window.size());
        ShowAndWait(Window);
        std::string text = *ReadFile(SourceFile("docs/examples/signature-report.xml"));
        Form->LoadFromText(
            ReplaceAll(text, "<Scripts>", R"(<Scripts><PrintIt><Print ReportName="Report"/></PrintIt>)"));
    }

    TFormViewer& Viewer() const { return *Form->FindViewerByClass("Guide"); }

    QWidget Window;
    QPointer<TSuperForm> Form = new TSuperForm(&Window);
};

TEST_F(ReportMacros, PrintTheFormsReportWithItsGrid) {
    for (const std::string run : {"macro", "default name", "script"}) {
        SCOPED_TRACE(run);
        fs::remove(Pdf);
        if (run == "script") {
            Viewer().RunScript("PrintIt");
        } else {
            Viewer().ExecuteMacro(run == "macro" ? "Macro=FormPrinter,ReportName=Report" : "Macro=FormPrinter");
        }
        const auto pages = Pages();
        ASSERT_EQ(pages.size(), 5U) << "the grid's 90 records on three pages, and the notes after them on three";
        for (const auto& page : pages) {
            EXPECT_EQ(HasWord(page, "Day"), &page - pages.data() < 3) << "the grid's header on each of its pages";
            EXPECT_TRUE(HasWord(page, "Morvanta")) << "the footer's text from the report's resources";
        }
        EXPECT_TRUE(HasWord(pages[0], "001"));
        EXPECT_TRUE(HasWord(pages[2], "090"));
        EXPECT_TRUE(HasWord(pages[2], "Notes"));
        EXPECT_TRUE(HasWord(pages[4], "30."));
        EXPECT_TRUE(HasWord(pages[4], "documents.")) << "the closing box follows the notes";
    }
}

TEST_F(ReportMacros, PrintADefinitionThatTheHostGivesAsTextAndNothingForAnUnknownName) {
    Form->OnQueryValue = [](const TValueQuery& query) -> TValueAnswer {
        if (query.Name == "Hosted" && query.ValueType == TValueType::ReportDefinition) {
            return PageDocument(Label("Detail", Area(20, 20, 190, 30), "From the host"));
        }
        return {};
    };
    fs::remove(Pdf);
    Viewer().ExecuteMacro("Macro=FormPrinter,ReportName=Missing");
    EXPECT_FALSE(FileExists(Pdf));
    Viewer().ExecuteMacro("Macro=FormPrinter,ReportName=Hosted");
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_TRUE(HasWord(pages[0], "host"));
}

/// A form whose pager of picture pages shows pages of these colours, the second without a picture.
std::string FormWithAPager() {
    std::vector<std::string> pages;
    for (const QRgb colour : {Red, qRgb(255, 255, 255), Blue, Yellow}) {
        const std::string png = SaveBitmapToStream(Filled(40, 40, colour), TSaveFormat::Png, 24).value();
        const std::vector<std::string> value{"Image=" + EncodeString(png, TEncoding::Mime64), "IType=png"};
        pages.push_back(colour == qRgb(255, 255, 255) ? std::string("pctv:/") : "pctv:/" + ToCommaText(value));
    }
    return R"(<SuperForm Title="Visit"><Macros><Classes Guide="visit"/></Macros><Forms><Form Key="visit">)"
           R"(<Definition><Appearance Width="540" Height="390"/><Pager Name="photos" FieldName="Photos")"
           R"( Component="PICTAV" Left="10" Top="10" Width="520" Height="310"/></Definition></Form></Forms>)"
           R"(<Data><Record Form="visit"><Photos>)" +
           EncodeString(ToCommaText(pages), TEncoding::Xml) + "</Photos></Record></Data></SuperForm>";
}

TEST_F(Report, PrintsThePicturesOfTheFormsPager) {
    QWidget window;
    window.resize(640, 480);
    auto* form = new TSuperForm(&window);
    form->resize(window.size());
    ShowAndWait(window);
    form->LoadFromText(FormWithAPager());
    form->OnQueryValue = [](const TValueQuery& query) -> TValueAnswer {
        if (query.Name == "Photos" && query.ValueType == TValueType::ReportDefinition) {
            return PageDocument(Origin +
                                Pager(Area(20, 30, 190, 60), R"(<ImagesPerLine Value="2"/>)"
                                                             R"(<RowHeight Value="30"/><AutoSize Value="1"/>)") +
                                FilledRect("Detail", Area(20, 65, 190, 73), DarkGreen));
        }
        return {};
    };
    fs::remove(Pdf);
    form->FindViewerByClass("Guide")->ExecuteMacro("Macro=FormPrinter,ReportName=Photos");
    const auto pages = Rendered();
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_TRUE(Near(Placed(pages[0], Red), Fitted(20, 30, 105, 60)));
    EXPECT_TRUE(Near(Placed(pages[0], Blue), Fitted(20, 60, 105, 90))) << "a page without a picture keeps its cell";
    EXPECT_TRUE(Near(Placed(pages[0], Yellow), Fitted(105, 60, 190, 90)));
    EXPECT_TRUE(Near(Placed(pages[0], DarkGreen), QRectF(20, 95, 170, 8)));
}

TEST_F(ReportMacros, PrintTheExampleAlbumOfTheFormsPager) {
    Form->LoadFromText(*ReadFile(SourceFile("docs/examples/pager.xml")));
    fs::remove(Pdf);
    Click(*Form->FindViewerByClass("Guide")->FindControlByName("print"));
    const TPrintedPdf pdf = ReadPrintedPdf(Pdf, RenderDpi);
    ASSERT_EQ(pdf.Pages, 2) << "a photograph to a page";
    const auto words = PdfWords(Pdf);
    for (const auto& page : words) {
        EXPECT_TRUE(HasWord(page, "visit"));
    }
    EXPECT_FALSE(HasWord(words[0], "End"));
    EXPECT_TRUE(HasWord(words[1], "End")) << "after the last photograph";
    const double unit = Points(1) * RenderDpi / 72;
    for (const QImage& page : pdf.Rendered) {
        const auto at = [&](double x, double y) { return page.pixelColor(qRound(x * unit), qRound(y * unit)); };
        EXPECT_NE(at(105, 90), QColor(Qt::white)) << "a photograph in the middle of the body's top";
        EXPECT_EQ(at(105, 200), QColor(Qt::white)) << "and none below it";
    }
}

}  // namespace

namespace {

TEST(PageComponents, DeclareTheirPropertiesAndDefaultsAndAreFoundByTypeInAnyCase) {
    const TCoreRuntime core;
    TSuperFormEngine forms;
    const TSuperFormComponents components(forms);
    const TPageCompLibrary& library = TPageCompLibrary::Instance();
    EXPECT_EQ(library.Count(), 7);
    EXPECT_FALSE(library.FindByType("Pagers"));
    EXPECT_FALSE(library.FindByType("Rectangle")) << "a kind name is no type key";
    ASSERT_TRUE(library.FindByType("rect"));
    EXPECT_EQ(library.FindByType("rect")->KindName(), "Rectangle");

    const TPageComp& label = library.FindByType("LABEL")->GetPrototype();
    EXPECT_EQ(&label, &library.FindByName("Label")->GetPrototype()) << "one prototype for each kind";
    for (const auto& [property, type] : {std::pair{"Area", "Area"},
                                         {"Brush", "Brush"},
                                         {"Font", "Font"},
                                         {"Visible", "Bool"},
                                         {"Caption", "String"},
                                         {"Group", "String"}}) {
        EXPECT_EQ(label.PropertyType(property), type) << property;
    }
    const TXmlDoc& defaults = label.PropMap().Peek("Default\\Label");
    EXPECT_EQ(defaults.Peek("Group").PeekAttributeText("Value"), "Detail");
    EXPECT_EQ(defaults.Peek("Brush").PeekAttributeText("Style"), "bsClear");
    EXPECT_EQ(defaults.Peek("Pen").PeekAttributeText("Style"), "psClear");
    EXPECT_EQ(defaults.Peek("Font").PeekAttributeText("Size"), "9");
    EXPECT_EQ(defaults.Peek("Area").PeekAttributeText("Right"), "100");
    const TXmlDoc& grid = library.FindByType("Grid")->GetPrototype().PropMap().Peek("Default\\Grid");
    EXPECT_EQ(grid.Peek("RowHeight").PeekAttributeText("Value"), "6");
    EXPECT_EQ(grid.Peek("AdjustFontSize").PeekAttributeText("Value"), "0");
    const TPageComp& pager = library.FindByName("Pager")->GetPrototype();
    EXPECT_EQ(pager.Summary().TypeKey(), "Pager");
    const TXmlDoc& pagerDefaults = pager.PropMap().Peek("Default\\Pager");
    for (const auto& [property, value] : {std::pair{"AutoSize", "1"},
                                          {"CopyMode", "cmSrcCopy"},
                                          {"ImagesPerLine", "0"},
                                          {"RowHeight", "0"},
                                          {"BorderWidth", "1"},
                                          {"Group", "Detail"}}) {
        EXPECT_EQ(pagerDefaults.Peek(property).PeekAttributeText("Value"), value) << property;
    }
    EXPECT_EQ(pager.PropertyType("Area"), "Area");
}

TEST(PageComponents, ReadStylesColoursAndFontsAsDocumentsStoreThem) {
    TXmlDoc node("Rect");
    const auto brush = [&](const char* style, const char* colour) {
        node.Item("Brush").SetAttributeText("Style", style);
        node.Item("Brush").SetAttributeText("Color", colour);
        return TPageComp::ReadBrush(node, "Brush");
    };
    EXPECT_EQ(brush("bsClear", "$0000FF").style(), Qt::NoBrush);
    EXPECT_EQ(brush("5", "$0000FF").style(), Qt::BDiagPattern) << "a style by its number";
    EXPECT_EQ(brush("bsNone", "$0000FF").style(), Qt::SolidPattern) << "anything else is solid";
    EXPECT_EQ(brush("bsSolid", "$0000FF").color(), QColor(Qt::red)) << "colours are $BBGGRR";
    EXPECT_EQ(brush("bsSolid", "16711680").color(), QColor(Qt::blue));
    EXPECT_EQ(brush("bsSolid", "red").color(), QColor(Qt::white)) << "no number: white";

    node.Item("Pen").SetAttributeText("Style", "psDashDot");
    node.Item("Pen").SetAttributeText("Width", "wide");
    EXPECT_EQ(TPageComp::ReadPen(node, "Pen").style(), Qt::DashDotLine);
    EXPECT_EQ(TPageComp::ReadPen(node, "Pen").width(), 1);
    EXPECT_EQ(TPageComp::ReadPen(node, "Pen").color(), QColor(Qt::black));
    node.Item("Pen").SetAttributeText("Style", "5");
    EXPECT_EQ(TPageComp::ReadPen(node, "Pen").style(), Qt::NoPen);

    node.Item("Font").SetAttributeText("Size", "big");
    node.Item("Font").SetAttributeText("Bold", "1");
    node.Item("Font").SetAttributeText("Italic", "True");
    const TPageFont font = TPageComp::ReadFont(node, "Font");
    EXPECT_EQ(font.Size, 10);
    EXPECT_TRUE(font.Font.bold());
    EXPECT_FALSE(font.Font.italic()) << "only 1 is true";
    EXPECT_FALSE(TPageComp::ReadBool(node, "Visible")) << "a property that is missing reads as empty";
    EXPECT_EQ(TPageComp::ReadArea(node, "Area").Right, 0);
}

}  // namespace
