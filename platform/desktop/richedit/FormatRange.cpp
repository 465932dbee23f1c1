#include "platform/desktop/richedit/FormatRange.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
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

/// A copy that begins with an item of a list begins with an empty paragraph before it, which goes: the item keeps its
/// format and its list.
void DropEmptyFirstBlock(QTextDocument& copy) {
    const QTextBlockFormat format = copy.begin().next().blockFormat();
    QTextCursor cursor(&copy);
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.setBlockFormat(format);
}

/// The paragraphs from `first` up to `count` of them, and no further than `last`, copied into a document of their own
/// that is laid out for the device and the width. Positions in it are those of the original less `first`'s.
std::unique_ptr<QTextDocument> Excerpt(const QTextDocument& document, QPaintDevice& device, double width,
                                       const QTextBlock& first, const QTextBlock& last, int count) {
    QTextBlock end = first;
    for (int n = 1; n < count && end != last && end.next().isValid(); ++n) {
        end = end.next();
    }
    QTextCursor selection(const_cast<QTextDocument*>(&document));  // only reads
    selection.setPosition(first.position());
    selection.setPosition(end.position() + end.length() - 1, QTextCursor::KeepAnchor);
    auto copy = std::make_unique<QTextDocument>();
    copy->setDefaultFont(document.defaultFont());
    copy->setDefaultTextOption(document.defaultTextOption());
    copy->setIndentWidth(document.indentWidth());
    copy->documentLayout()->setPaintDevice(&device);
    copy->setDocumentMargin(0);
    copy->setTextWidth(width);
    QTextCursor(copy.get()).insertFragment(selection.selection());
    if (copy->characterCount() > selection.selectionEnd() - selection.selectionStart() + 1) {
        DropEmptyFirstBlock(*copy);
    }
    copy->documentLayout()->documentSize();  // lays it out
    return copy;
}

/// The paragraphs of the range, as few as fill the height: each try takes twice as many as the one before, so that a
/// call costs about what it formats and not the whole document.
std::unique_ptr<QTextDocument> ExcerptThatFills(const QTextDocument& document, QPaintDevice& device, const QRectF& area,
                                                int from, int to) {
    const QTextBlock first = document.findBlock(from);
    const QTextBlock last = document.findBlock(to);
    for (int count = 8;; count *= 2) {
        std::unique_ptr<QTextDocument> copy = Excerpt(document, device, area.width(), first, last, count);
        const QTextLine start = copy->begin().layout()->lineForTextPosition(from - first.position());
        const double above = start.isValid() ? start.y() : 0;  // the lines of the first paragraph before the range
        if (copy->blockCount() < count || copy->documentLayout()->documentSize().height() - above > area.height()) {
            return copy;
        }
    }
}

/// Characters past the range keep their place in its last line, but show nothing.
void HideFrom(QTextDocument& document, int position) {
    QTextCursor rest(&document);
    rest.setPosition(std::min(position, document.characterCount() - 1));
    rest.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    QTextCharFormat hidden;
    hidden.setForeground(Qt::transparent);
    hidden.setBackground(Qt::transparent);
    hidden.setUnderlineColor(Qt::transparent);
    rest.mergeCharFormat(hidden);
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
    const std::unique_ptr<QTextDocument> copy = ExcerptThatFills(document, device, area, from, to);
    const int offset = document.findBlock(from).position();

    const std::vector<TLine> lines = LinesFrom(*copy, from - offset, to - offset, area.height());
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
        HideFrom(*copy, to - offset);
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
    return {std::min(lines[fitting - 1].End + offset, to), height};
}
