#include <gmock/gmock.h>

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
