#include "components/UnitRichTextBox/TToolBarLayout.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QWidget>

namespace {

bool IsGap(QLayoutItem* item) {
    return item->spacerItem() != nullptr;
}

/// A control that is hidden takes no room; a gap, which counts as empty, does.
bool Shows(QLayoutItem* item) {
    return !IsGap(item) && !item->isEmpty();
}

/// A control's width in a row of the given width: its own, unless that is wider than the row.
int Width(QLayoutItem* item, int row) {
    return std::max(std::min(item->sizeHint().width(), row), item->minimumSize().width());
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
    QSize least;
    for (QLayoutItem* item : FItems) {
        if (Shows(item)) {
            least = least.expandedTo({item->minimumSize().width(), item->sizeHint().height()});
        }
    }
    const QMargins margins = contentsMargins();
    return least + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize TToolBarLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    for (const TGroup& group : Groups()) {
        width += width > 0 ? group.Gap : 0;
        for (qsizetype n = group.First; n < group.End; ++n) {
            if (Shows(FItems[n])) {
                width += FItems[n]->sizeHint().width();
                height = std::max(height, FItems[n]->sizeHint().height());
            }
        }
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void TToolBarLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

/// The gaps before a group that shows are one gap, as wide as the widest of them, whatever hidden groups lie between.
QList<TToolBarLayout::TGroup> TToolBarLayout::Groups() const {
    QList<TGroup> groups;
    int gap = 0;
    for (qsizetype n = 0; n < FItems.size();) {
        if (IsGap(FItems[n])) {
            gap = std::max(gap, FItems[n++]->sizeHint().width());
            continue;
        }
        const qsizetype first = n;
        bool shows = false;
        for (; n < FItems.size() && !IsGap(FItems[n]); ++n) {
            shows = shows || Shows(FItems[n]);
        }
        if (shows) {
            groups.append({first, n, std::exchange(gap, 0)});
        }
    }
    return groups;
}

int TToolBarLayout::Arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int width = std::max(area.width(), 0);
    std::vector<std::pair<QLayoutItem*, QRect>> row;  // the controls of the row being filled, left of the row's top
    int top = area.top();
    int used = 0;
    const auto endRow = [&] {
        int height = 0;
        for (const auto& [item, at] : row) {
            height = std::max(height, at.height());
        }
        for (const auto& [item, at] : row) {
            if (place) {
                item->setGeometry(at.translated(area.left(), top + (height - at.height()) / 2));
            }
        }
        top += height;
        used = 0;
        row.clear();
    };
    for (const TGroup& group : Groups()) {
        int wide = 0;
        for (qsizetype n = group.First; n < group.End; ++n) {
            wide += Shows(FItems[n]) ? Width(FItems[n], width) : 0;
        }
        if (!row.empty() && used + group.Gap + wide > width) {
            endRow();
        }
        used += row.empty() ? 0 : group.Gap;
        for (qsizetype n = group.First; n < group.End; ++n) {
            QLayoutItem* item = FItems[n];
            if (!Shows(item)) {
                continue;
            }
            const int controlWidth = Width(item, width);
            if (!row.empty() && used + controlWidth > width) {
                endRow();  // a group wider than a row is broken between its controls
            }
            row.emplace_back(item, QRect(used, 0, controlWidth, item->sizeHint().height()));
            used += controlWidth;
        }
    }
    if (!row.empty()) {
        endRow();
    }
    const QMargins margins = contentsMargins();
    return top - area.top() + margins.top() + margins.bottom();
}
