#include <memory>

#include <gmock/gmock.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

#include "platform/desktop/richedit/FormatRange.h"
#include "platform/desktop/richedit/RtfReader.h"
#include "platform/desktop/richedit/TRichEdit.h"
#include "tests/support/TNextDialog.h"
#include "tests/support/Windows.h"

using namespace testing;

namespace {

/// The rows of the picture that hold anything but white.
std::pair<int, int> InkedRows(const QImage& picture) {
    int first = -1;
    int last = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != qRgb(255, 255, 255)) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

QString Numbered(int paragraphs) {
    QStringList lines;
    for (int n = 0; n < paragraphs; ++n) {
        lines << QString("Paragraph %1 with a few words that wrap in a narrow area").arg(n);
    }
    return lines.join('\n');
}

TEST(FormatRange, FillsAreasOneAfterAnotherWithWholeLinesUntilTheRangeEnds) {
    QTextDocument document;
    document.setDefaultFont(QFont("DejaVu Sans", 10));
    document.setPlainText(Numbered(40));
    QImage page(600, 800, QImage::Format_RGB32);
    page.setDotsPerMeterX(3780);  // 96 dpi
    page.setDotsPerMeterY(3780);
    const QRectF area(100, 200, 300, 400);
    const int end = document.characterCount() - 1;

    int from = 0;
    int pages = 0;
    while (from < end) {
        page.fill(Qt::white);
        QPainter painter(&page);
        const TFormattedRange measured = FormatRange(document, page, nullptr, area, from);
        const TFormattedRange drawn = FormatRange(document, page, &painter, area, from);
        painter.end();
        EXPECT_EQ(measured.End, drawn.End);
        ASSERT_GT(drawn.End, from);
        EXPECT_TRUE(drawn.End == end || drawn.Height > area.height() * 0.8) << "a page is full unless it is the last";
        EXPECT_LE(drawn.Height, area.height());
        const auto [top, bottom] = InkedRows(page);
        EXPECT_GE(top, area.top());
        EXPECT_LE(bottom, area.top() + drawn.Height);
        EXPECT_TRUE(drawn.End == end || document.findBlock(drawn.End).position() == drawn.End ||
                    document.toPlainText().at(drawn.End - 1).isSpace())
            << "a page ends after a whole line";
        from = drawn.End;
        ++pages;
    }
    EXPECT_GE(pages, 3);
    EXPECT_EQ(from, end);

    const TFormattedRange part = FormatRange(document, page, nullptr, area, 0, 10);
    EXPECT_EQ(part.End, 10) << "the range ends where it was asked to";
    EXPECT_LT(part.Height, 30);
    EXPECT_EQ(FormatRange(document, page, nullptr, area, end).End, end);
    const TFormattedRange line = FormatRange(document, page, nullptr, QRectF(0, 0, 300, 1), 0);
    EXPECT_GT(line.End, 0) << "a line taller than the area still moves on";
    EXPECT_LT(line.End, document.begin().length() - 1);
}

/// The top and bottom of the line that holds the position, in the document laid out whole.
std::pair<double, double> LineAt(const QTextDocument& document, int position) {
    const QTextBlock block = document.findBlock(position);
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    const double origin = document.documentLayout()->blockBoundingRect(block).top();
    return {origin + line.y(), origin + line.y() + line.height()};
}

TEST(FormatRange, LaysOutEachPageAsTheWholeDocumentWould) {
    std::string rtf = R"({\rtf1{\fonttbl{\f0 DejaVu Sans;}})";
    for (int n = 0; n < 60; ++n) {
        rtf += n % 3 == 0   ? R"(\pard\qc{\fs40 A heading that is centred and large}\par)"
               : n % 3 == 1 ? R"(\pard{\*\pn\pnlvlblt}{\fs20 An item of a list with words that wrap in the area}\par)"
                            : R"(\pard\qr{\fs24 A paragraph set to the right, with more words than a line holds}\par)";
    }
    QTextDocument document;
    document.setDefaultFont(QFont("DejaVu Sans", 10));
    ASSERT_TRUE(ReadRtf(rtf + "}", document));
    QImage page(600, 800, QImage::Format_RGB32);
    page.setDotsPerMeterX(3780);
    page.setDotsPerMeterY(3780);
    const QRectF area(0, 0, 300, 400);
    const std::unique_ptr<QTextDocument> whole(document.clone());
    whole->documentLayout()->setPaintDevice(&page);
    whole->setDocumentMargin(0);
    whole->setTextWidth(area.width());
    whole->documentLayout()->documentSize();

    const int end = document.characterCount() - 1;
    int pages = 0;
    for (int from = 0; from < end; ++pages) {
        SCOPED_TRACE(from);
        const TFormattedRange part = FormatRange(document, page, nullptr, area, from);
        ASSERT_GT(part.End, from);
        const double top = LineAt(*whole, from).first;
        EXPECT_NEAR(part.Height, LineAt(*whole, part.End - 1).second - top, 0.5);
        if (part.End < end) {
            EXPECT_GT(LineAt(*whole, part.End).second - top, area.height()) << "the next line would not fit";
        }
        from = part.End;
    }
    EXPECT_GE(pages, 5);
}

TEST(FormatRange, DrawsALineOnlyAsFarAsTheRangeGoes) {
    QTextDocument document;
    document.setDefaultFont(QFont("DejaVu Sans", 10));
    document.setPlainText("Wwwww wwwww wwwww wwwww");
    QImage page(400, 100, QImage::Format_RGB32);
    const auto inkedColumns = [&](int to) {
        page.fill(Qt::white);
        QPainter painter(&page);
        const TFormattedRange part = FormatRange(document, page, &painter, {0, 0, 400, 100}, 0, to);
        painter.end();
        EXPECT_EQ(part.End, to);
        int last = -1;
        for (int x = 0; x < page.width(); ++x) {
            for (int y = 0; y < page.height(); ++y) {
                last = page.pixel(x, y) != qRgb(255, 255, 255) ? x : last;
            }
        }
        return last;
    };
    const int whole = inkedColumns(23);
    const int part = inkedColumns(5);
    EXPECT_GT(part, 0);
    EXPECT_LT(part, whole / 3) << "the words after the range are not drawn";
}

TEST(FormatRange, LaysTheTextOutForTheDevice) {
    QTextDocument document;
    document.setDefaultFont(QFont("DejaVu Sans", 12));
    document.setPlainText("Tall");
    QImage screen(200, 200, QImage::Format_RGB32);
    screen.setDotsPerMeterY(3780);
    screen.setDotsPerMeterX(3780);
    QImage printer(800, 800, QImage::Format_RGB32);
    printer.setDotsPerMeterY(3780 * 4);
    printer.setDotsPerMeterX(3780 * 4);
    const double onScreen = FormatRange(document, screen, nullptr, {0, 0, 200, 200}, 0).Height;
    const double onPrinter = FormatRange(document, printer, nullptr, {0, 0, 800, 800}, 0).Height;
    EXPECT_NEAR(onPrinter / onScreen, 4, 0.5);
}

class RichEdit : public Test {
protected:
    RichEdit() {
        Edit.resize(400, 200);
        ShowAndWait(Edit);
    }

    TRichEdit Edit;
};

TEST_F(RichEdit, OpensALinkOnAClickButNotWhenTheUserSelects) {
    ASSERT_TRUE(
        Edit.LoadRtf(R"({\rtf1 Go {\field{\*\fldinst HYPERLINK "https://example.org/"}{\fldrslt there}} now.})"));
    std::vector<QString> opened;
    Edit.OnLinkClicked = [&](const QString& address) { opened.push_back(address); };
    QTextCursor cursor(Edit.document());
    cursor.setPosition(5);
    const QPoint link = Edit.cursorRect(cursor).center();
    cursor.setPosition(1);
    const QPoint plain = Edit.cursorRect(cursor).center();

    QTest::mouseClick(Edit.viewport(), Qt::LeftButton, {}, plain);
    EXPECT_THAT(opened, IsEmpty());
    QTest::mousePress(Edit.viewport(), Qt::LeftButton, {}, link);
    QTest::mouseMove(Edit.viewport(), plain);
    QTest::mouseRelease(Edit.viewport(), Qt::LeftButton, {}, plain);
    EXPECT_THAT(opened, IsEmpty()) << "a drag selects";
    QTest::mouseClick(Edit.viewport(), Qt::LeftButton, {}, link);
    EXPECT_THAT(opened, ElementsAre("https://example.org/"));
}

TEST_F(RichEdit, LoadsBytesAsRtfOrPlainText) {
    EXPECT_FALSE(Edit.LoadRtf("Olá"));
    Edit.LoadPlainText("Ol\xe1 \xe9 1252");
    EXPECT_EQ(Edit.PlainText(), "Olá é 1252");
    Edit.LoadPlainText("Olá\nUTF-8");
    EXPECT_EQ(Edit.PlainText(), "Olá\nUTF-8");
    EXPECT_FALSE(Edit.document()->isUndoAvailable()) << "a load is no edit to undo";
    EXPECT_THROW(Edit.LoadPlainText(std::string(MaxRtfSize + 1, 'a')), ERtfError);

    ASSERT_TRUE(Edit.LoadRtf(Edit.SaveRtf()));
    EXPECT_EQ(Edit.PlainText(), "Olá\nUTF-8");
}

TEST_F(RichEdit, PastesWhatItCanSave) {
    Edit.setPlainText("[]");
    QTextCursor cursor(Edit.document());
    cursor.setPosition(1);
    Edit.setTextCursor(cursor);
    auto* copied = new QMimeData;  // the clipboard's
    copied->setHtml(
        R"(<b>bold</b><img src="data:image/png;base64,iVBORw0KGgo="><table><tr><td>cell</td></tr></table>)");
    copied->setText("plain");
    QApplication::clipboard()->setMimeData(copied);
    Edit.paste();
    const QString text = Edit.document()->toRawText();
    EXPECT_FALSE(text.contains(QChar::ObjectReplacementCharacter)) << "no picture";
    EXPECT_TRUE(text.startsWith("[bold")) << text.toStdString();
    EXPECT_TRUE(text.contains("cell"));
    EXPECT_EQ(Edit.document()->rootFrame()->childFrames().size(), 0) << "no table";
    EXPECT_EQ(Edit.document()->begin().begin().fragment().charFormat().fontWeight(), QFont::Normal);
    EXPECT_TRUE(Edit.SaveRtf().find("\\b bold") != std::string::npos);
}

TEST_F(RichEdit, AsksForAPrinterThatIsNoFile) {
    Edit.setPlainText("text");
    bool offeredFile = true;
    const TNextDialog cancel([&](QWidget& dialog) {
        EXPECT_EQ(dialog.objectName(), "dlgPrint");
        offeredFile = dynamic_cast<QPrintDialog&>(dialog).testOption(QAbstractPrintDialog::PrintToFile);
        Press(QDialogButtonBox::Cancel)(dialog);
    });
    EXPECT_FALSE(Edit.PrintWithDialog());
    EXPECT_FALSE(offeredFile);
}

}  // namespace
