#include "platform/desktop/richedit/FormatRange.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

struct TLine {
    double Top;
    double Bottom;
    int End;  ///< the document position after the line
};

/// The laid-out lines of the blocks from the one that holds `from`, as far as `to` and `limit` below the first.
std::vector<TLine> LinesFrom(const QTextDocument& document, int from, int to, double limit) {
    std::vector<TLine> lines;
    double first = -1;
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QPointF origin = document.documentLayout()->blockBoundingRect(block).topLeft();
        for (int n = 0; n < layout->lineCount(); ++n) {
            const QTextLine line = layout->lineAt(n);
            const int end = block.position() + line.textStart() + line.textLength();
            if (end <= from) {
                continue;
            }
            const double top = origin.y() + line.y();
            first = first < 0 ? top : first;
            if (top - first > limit) {
                return lines;
            }
            const bool lastOfBlock = n == layout->lineCount() - 1;
            lines.push_back(
                {top, origin.y() + line.y() + line.height(), lastOfBlock ? block.position() + block.length() : end});
            if (lines.back().End >= to) {
                return lines;
            }
        }
    }
    return lines;
}

}  // namespace

TFormattedRange FormatRange(const QTextDocument& document, QPaintDevice& device, QPainter* painter, const QRectF& area,
                            int from, int to) {
    const int characters = document.characterCount() - 1;  // without the last paragraph's end
    to = to < 0 || to > characters ? characters : to;
    from = std::clamp(from, 0, to);
    if (from >= to) {
        return {to, 0};
    }
    const std::unique_ptr<QTextDocument> copy(document.clone());
    copy->documentLayout()->setPaintDevice(&device);
    copy->setDocumentMargin(0);
    copy->setTextWidth(area.width());
    copy->documentLayout()->documentSize();  // lays it all out

    const std::vector<TLine> lines = LinesFrom(*copy, from, to, area.height());
    std::size_t fitting = 0;
    while (fitting < lines.size() && lines[fitting].Bottom - lines.front().Top <= area.height()) {
        ++fitting;
    }
    fitting = std::max<std::size_t>(fitting, lines.empty() ? 0 : 1);
    if (fitting == 0) {
        return {to, 0};
    }
    const double top = lines.front().Top;
    const double height = lines[fitting - 1].Bottom - top;
    if (painter) {
        painter->save();
        painter->translate(area.left(), area.top() - top);
        const QRectF shown(0, top, area.width(), height);
        painter->setClipRect(shown, Qt::IntersectClip);
        QAbstractTextDocumentLayout::PaintContext context;
        // The layout draws every line that touches its clip, and the painter's clip only hides them: a file that the
        // page is printed into would still hold the text of the lines before and after the range.
        context.clip = shown.adjusted(0, 0.5, 0, -0.5);
        context.palette.setColor(QPalette::Text, Qt::black);
        copy->documentLayout()->draw(painter, context);
        painter->restore();
    }
    return {std::min(lines[fitting - 1].End, to), height};
}
