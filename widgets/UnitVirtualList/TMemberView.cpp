// The look and state of a list's tree. What the user does to it is in MemberInput.cpp.

#include "widgets/UnitVirtualList/TMemberView.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

#include "widgets/LightPalette.h"
#include "widgets/UnitVirtualList/TMemberDelegate.h"
#include "widgets/UnitVirtualList/TMemberModel.h"
#include "widgets/UnitVirtualList/TVirtualList.h"

namespace {

constexpr std::chrono::milliseconds ChangeDelay(50);
constexpr int MinColumnWidth = 10;
constexpr QColor TreeLineColor(0xB4, 0xBC, 0xC6);

/// A pale selection keeps the colours of pictures and static text legible.
QPalette ListPalette() {
    QPalette palette = LightPalette();
    palette.setColor(QPalette::Highlight, QColor(0xBD, 0xD4, 0xEE));
    palette.setColor(QPalette::HighlightedText, palette.color(QPalette::Active, QPalette::Text));
    return palette;
}

bool HasNextSibling(const TVirtualListMembership& member) {
    return &member != member.Parent->Children.back();
}

/// Joins a node to its siblings and parent, leaving room for the button of a node that has children.
void PaintElbow(QPainter& painter, const QRect& cell, const TVirtualListMembership& member) {
    const QPoint centre = cell.center();
    const int gap = member.Children.empty() ? 0 : 6;
    if (member.Previous()) {
        painter.drawLine(centre.x(), cell.top(), centre.x(), centre.y() - gap);
    }
    if (HasNextSibling(member)) {
        painter.drawLine(centre.x(), centre.y() + gap, centre.x(), cell.bottom());
    }
    painter.drawLine(centre.x() + gap, centre.y(), cell.right(), centre.y());
}

}  // namespace

TMemberView::TMemberView(TVirtualList& list, TMemberModel& model, TXmlDoc& layout)
    : QTreeView(&list), FList(list), FModel(model) {
    setPalette(ListPalette());
    setItemDelegate(new TMemberDelegate(list, layout, this));
    setModel(&model);
    setHeaderHidden(true);
    header()->setSectionsMovable(false);
    header()->setMinimumSectionSize(MinColumnWidth);
    ConnectModel();
    FChangeDelay.setSingleShot(true);
    FChangeDelay.callOnTimeout([this] { Fire(FList.OnChange); });
}

void TMemberView::ConnectModel() {
    FModel.OnToggleRequest = std::bind_front(&TMemberView::ToggleCheck, this);
    connect(&FModel, &TMemberModel::rowsInserted, this, &TMemberView::ShowExpansion);
    connect(&FModel, &TMemberModel::rowsMoved, this,
            [this](const QModelIndex&, int, int, const QModelIndex& parent) { ShowExpansion(parent); });
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) { StoreExpansion(index, true); });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) { StoreExpansion(index, false); });
    connect(header(), &QHeaderView::sortIndicatorChanged, &FModel, &TMemberModel::SortBy);
}

void TMemberView::ApplyOptions() {
    const auto has = std::bind_front(&TVirtualList::GetOption, &FList);
    setSelectionMode(has(TListOption::MultiSelect) ? ExtendedSelection : SingleSelection);
    setSelectionBehavior(has(TListOption::FullRowSelect) ? SelectRows : SelectItems);
    setRootIsDecorated(has(TListOption::RootLines));
    setUniformRowHeights(!has(TListOption::VariableHeight));
    setDragDropMode(has(TListOption::AutoDrag) ? DragDrop : NoDragDrop);
    header()->setSectionsClickable(has(TListOption::HeaderSort));
    header()->setSortIndicatorShown(has(TListOption::HeaderSort));
    scheduleDelayedItemsLayout();
}

void TMemberView::ApplyColumns() {
    const std::vector<TListColumn>& columns = FModel.Columns();
    for (int section = 0; const TListColumn& column : columns) {
        header()->setSectionResizeMode(section, column.Adjust ? QHeaderView::Stretch : QHeaderView::Interactive);
        header()->resizeSection(section++, column.Width > 0 ? column.Width : header()->defaultSectionSize());
    }
    const bool adjusts = std::ranges::any_of(columns, &TListColumn::Adjust);
    header()->setStretchLastSection(columns.empty() || (!adjusts && columns.back().Width <= 0));
    header()->setSortIndicator(0, Qt::AscendingOrder);
    setHeaderHidden(columns.empty());
}

void TMemberView::Freeze() {
    FFrozen = {.ScrollPosition = verticalScrollBar()->value()};
    setUpdatesEnabled(false);
    collapseAll();
}

void TMemberView::Thaw() {
    const TFrozenState frozen = std::exchange(FFrozen, std::nullopt).value_or(TFrozenState());
    scheduleDelayedItemsLayout();  // so that expanding lays nothing out yet
    FModel.Root().ForEachDescendant([this](const TVirtualListMembership& member) {
        if (member.Expanded && !member.Children.empty()) {
            expand(FModel.IndexOf(member));
        }
    });
    setUpdatesEnabled(true);
    if (frozen.ScrollPosition != 0) {
        executeDelayedItemsLayout();
        verticalScrollBar()->setValue(frozen.ScrollPosition);
    }
    if (frozen.Focus) {
        Focus(*frozen.Focus);
    }
}

void TMemberView::ShowExpansion(const QModelIndex& index) {
    if (!FFrozen && index.isValid() && TMemberModel::MemberAt(index)->Expanded) {
        expand(index);
    }
}

void TMemberView::StoreExpansion(const QModelIndex& index, bool expanded) {
    TVirtualListMembership& member = *TMemberModel::MemberAt(index);
    if (FFrozen || member.Children.empty() || std::exchange(member.Expanded, expanded) == expanded) {
        return;
    }
    const std::string key = member.Item->GetText(TItemText::SortKey);
    const std::string image = member.Item->GetText(TItemText::Image);
    if (auto* standard = dynamic_cast<TVirtualListItemStd*>(member.Item)) {
        standard->SetFlag(TItemFlag::Expanded, expanded);
    }
    Fire(FList.OnFolderToggle, key, expanded, image);
}

TVirtualListMembership* TMemberView::Focused() const {
    return FFrozen && FFrozen->Focus ? *FFrozen->Focus : TMemberModel::MemberAt(currentIndex());
}

void TMemberView::Focus(TVirtualListMembership* member) {
    if (FFrozen) {
        FFrozen->Focus = member;
    }
    if (FFrozen || !member) {
        selectionModel()->clear();
        return;
    }
    const auto extent = selectionBehavior() == SelectRows ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate;
    selectionModel()->setCurrentIndex(FModel.IndexOf(*member), QItemSelectionModel::ClearAndSelect | extent);
}

// The focus, and without full rows the selection, stay in the first column. Searching and checking work there.

void TMemberView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeView::currentChanged(current, previous);
    if (current.column() > 0) {
        selectionModel()->setCurrentIndex(current.siblingAtColumn(0), QItemSelectionModel::NoUpdate);
    }
}

void TMemberView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    const int x = columnViewportPosition(0);
    QTreeView::setSelection(QRect(QPoint(x, rect.top()), QPoint(x, rect.bottom())), command);
}

void TMemberView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTreeView::selectionChanged(selected, deselected);
    FChangeDelay.start(ChangeDelay);
}

void TMemberView::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const {
    QTreeView::drawBranches(painter, rect, index);
    if (!FList.GetOption(TListOption::TreeLines) || rect.width() < indentation()) {
        return;
    }
    painter->save();
    painter->setPen(TreeLineColor);
    const TVirtualListMembership* member = TMemberModel::MemberAt(index);
    QRect cell(rect.right() + 1 - indentation(), rect.top(), indentation(), rect.height());
    PaintElbow(*painter, cell, *member);
    for (member = member->Parent; member->Item && cell.left() > rect.left(); member = member->Parent) {
        cell.translate(-indentation(), 0);
        if (HasNextSibling(*member)) {
            painter->drawLine(cell.center().x(), cell.top(), cell.center().x(), cell.bottom());
        }
    }
    painter->restore();
}
