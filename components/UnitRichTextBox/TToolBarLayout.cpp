#include "components/UnitRichTextBox/TToolBarLayout.h"

#include <algorithm>

#include <QWidget>

namespace {

bool IsGap(QLayoutItem* item) {
    return item->spacerItem() != nullptr;
}

/// A control that is hidden takes no room; a gap, which counts as empty, does.
bool Hidden(QLayoutItem* item) {
    return !IsGap(item) && item->isEmpty();
}

int Width(QLayoutItem* item) {
    return Hidden(item) ? 0 : item->sizeHint().width();
}

}  // namespace

TToolBarLayout::TToolBarLayout(QWidget* parent) : QLayout(parent) {
    setSpacing(0);
}

TToolBarLayout::~TToolBarLayout() {
    qDeleteAll(FItems);
}

void TToolBarLayout::AddGap(int width) {
    addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

void TToolBarLayout::addItem(QLayoutItem* item) {
    FItems.append(item);
    invalidate();
}

QLayoutItem* TToolBarLayout::takeAt(int index) {
    if (index < 0 || index >= FItems.size()) {
        return nullptr;
    }
    QLayoutItem* item = FItems.takeAt(index);
    invalidate();
    return item;
}

QSize TToolBarLayout::minimumSize() const {
    QSize widest;
    for (QLayoutItem* item : FItems) {
        if (!item->isEmpty() && !IsGap(item)) {
            widest = widest.expandedTo(item->sizeHint());
        }
    }
    const QMargins margins = contentsMargins();
    return widest + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize TToolBarLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    for (QLayoutItem* item : FItems) {
        width += Width(item);
        if (!item->isEmpty()) {
            height = std::max(height, item->sizeHint().height());
        }
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void TToolBarLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

qsizetype TToolBarLayout::RowEnd(qsizetype first, int width) const {
    int used = 0;
    qsizetype end = first;
    while (end < FItems.size()) {
        int gap = 0;
        qsizetype start = end;
        for (; start < FItems.size() && IsGap(FItems[start]); ++start) {
            gap += Width(FItems[start]);
        }
        int group = 0;
        qsizetype stop = start;
        for (; stop < FItems.size() && !IsGap(FItems[stop]); ++stop) {
            group += Width(FItems[stop]);
        }
        if (used == 0) {
            gap = 0;
        }
        if (group == 0 || used + gap + group <= width) {
            used += group == 0 ? 0 : gap + group;
            end = stop;
            continue;
        }
        if (used > 0) {
            return end;
        }
        // A group wider than the row alone is broken between its controls; the row holds one at least.
        int filled = 0;
        for (stop = start; stop < FItems.size() && !IsGap(FItems[stop]); ++stop) {
            if (filled > 0 && filled + Width(FItems[stop]) > width) {
                break;
            }
            filled += Width(FItems[stop]);
        }
        return stop;
    }
    return end;
}

int TToolBarLayout::Arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    int top = area.top();
    qsizetype first = 0;  // the first item of the row being filled
    while (first < FItems.size()) {
        // Gaps and hidden controls at the start of a row take no room.
        while (first < FItems.size() && (Hidden(FItems[first]) || IsGap(FItems[first]))) {
            if (place) {
                FItems[first]->setGeometry({});
            }
            ++first;
        }
        const qsizetype end = RowEnd(first, area.width());
        if (first == end) {
            break;
        }
        int height = 0;
        for (qsizetype n = first; n < end; ++n) {
            if (!FItems[n]->isEmpty()) {
                height = std::max(height, FItems[n]->sizeHint().height());
            }
        }
        int left = area.left();
        for (qsizetype n = first; n < end && place; ++n) {
            QLayoutItem* item = FItems[n];
            if (Hidden(item)) {
                continue;
            }
            const QSize size = item->sizeHint();
            item->setGeometry(IsGap(item) ? QRect(left, top, size.width(), 0)
                                          : QRect({left, top + (height - size.height()) / 2}, size));
            left += size.width();
        }
        top += height;
        first = end;
    }
    const QMargins margins = contentsMargins();
    return top - area.top() + margins.top() + margins.bottom();
}
