#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "components/UnitFormEditor/PageComps.h"
#include "components/UnitFormEditor/TFormTargetDevice.h"
#include "components/UnitFormEditor/TSuperDocument.h"
#include "components/UnitRichEditUtils.h"
#include "core/UnitEncode/Encodings.h"
#include "platform/desktop/richedit/FormatRange.h"
#include "platform/desktop/richedit/TRichEdit.h"

void TPageCompText::DeclareProperties() {
    TPageComp::DeclareProperties();
    AddArea("Area");
    AddBool("AutoSize", true);
    AddString("Resource");
}

namespace {

/// Rich text in the canvas's pixels: the canvas records points, so every size becomes a pixel size of the printer.
void FontsInPixels(QTextDocument& document, int dpiY) {
    const auto pixels = [dpiY](double points) {
        return std::max(1, static_cast<int>(std::lround((points > 0 ? points : 10) * dpiY / 72)));
    };
    QFont standard = document.defaultFont();
    standard.setPixelSize(pixels(standard.pointSizeF()));
    std::vector<std::pair<QTextFragment, QTextCharFormat>> parts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            QTextCharFormat format = fragment.fragment().charFormat();
            QFont font = format.font();
            font.setPixelSize(pixels(font.pointSizeF()));
            format.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly);
            parts.emplace_back(fragment.fragment(), format);
        }
    }
    document.setDefaultFont(standard);
    QTextCursor cursor(&document);
    for (const auto& [part, format] : parts) {
        cursor.setPosition(part.position());
        cursor.setPosition(part.position() + part.length(), QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
}

/// Whether the first line of the text fits between the area's top and the end of the body, or would fit no better
/// at the top of the body on a new page. Without room below the top nothing fits.
bool FirstLineFits(const QTextDocument& text, QPaintDevice& target, const QRect& rect, int bottom, int body) {
    if (rect.top() >= bottom) {
        return false;
    }
    const QRect room(rect.left(), rect.top(), rect.width(), bottom - rect.top());
    const double line = FormatRange(text, target, nullptr, room, 0, 1).Height;
    return line <= room.height() || line > body;
}

}  // namespace

void TPageCompText::Render(TFormTargetDevice& device, TXmlDoc& node) const {
    if (!ReadBool(node, "Visible")) {
        return;
    }
    QRect rect = device.FlowingArea(node, ReadArea(node, "Area"));
    const auto value =
        AnswerAs<std::string>(device.Document().QueryResource(ReadString(node, "Resource"), TValueType::RichText));
    if (!value) {
        return;
    }
    const std::string bytes = TryDecodeText(*value, TEncoding::Detect).value_or(*value);
    TRichEdit memo(&device.Document());
    memo.hide();
    LoadRichTextStream(memo, bytes);
    QTextDocument& text = *memo.document();
    FontsInPixels(text, device.Dpi().height());
    QPainter* canvas = &device.Canvas();
    QPaintDevice* target = canvas->device();
    const int characters = text.characterCount() - 1;
    if (!ReadBool(node, "AutoSize") || !device.CanStartPage() ||
        FormatRange(text, *target, nullptr, rect, 0).End >= characters) {
        FormatRange(text, *target, canvas, rect, 0);
        return;
    }
    const int top = device.MapY(device.PageInfo.ClientTop);
    const int bottom = device.MapY(device.PageInfo.ClientBottom);
    if (bottom <= top) {
        FormatRange(text, *target, canvas, rect, 0);  // a body of no height takes no further pages
        return;
    }
    if (!FirstLineFits(text, *target, rect, bottom, bottom - top)) {
        // The text starts where not even its first line fits above the footer: it starts on the next page at the top
        // of the body, and what follows moves with it.
        device.StartPage();
        canvas = &device.Canvas();
        target = canvas->device();
        const int moved = top - rect.top();
        device.PageInfo.Offset += moved;
        rect.translate(0, moved);
    }
    const QRect first(rect.left(), rect.top(), rect.width(), bottom - rect.top());
    TFormattedRange portion = FormatRange(text, *target, canvas, first, 0);
    // A page that the text went on from counts as full, as the rows of a grid do: else what follows would move up by
    // the room below its last line, and could overlap the end of the text.
    double used = portion.Height;
    portion.Height = 0;  // the height of the last portion, when there is one after the first
    const int body = bottom - top;
    while (portion.End < characters && body > 0) {  // a body of no height takes no further pages
        used = first.height();
        device.StartPage();
        canvas = &device.Canvas();
        portion =
            FormatRange(text, *canvas->device(), canvas, QRect(rect.left(), top, rect.width(), body), portion.End);
    }
    std::int64_t more = std::llround(used + portion.Height) + rect.top() - (rect.bottom() + 1);
    if (body > 0 && bottom < more + rect.bottom() + 1) {
        more -= ((more + rect.bottom() + 1 - bottom) + body - 1) / body * body;  // as many whole pages as it spanned
    }
    device.PageInfo.Offset += more;
}
