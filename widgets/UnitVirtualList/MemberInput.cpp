// Keys, clicks and drags on a TMemberView. Each fires its event last, since the handler may change the list.

#include <QKeyEvent>

#include "widgets/UnitVirtualList/TMemberModel.h"
#include "widgets/UnitVirtualList/TMemberView.h"
#include "widgets/UnitVirtualList/TVirtualList.h"

namespace {

std::optional<TListKey> ListKeyOf(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return TListKey::Enter;
    case Qt::Key_Insert: return TListKey::Insert;
    case Qt::Key_Delete: return TListKey::Delete;
    default: return std::nullopt;
    }
}

}  // namespace

void TMemberView::keyPressEvent(QKeyEvent* event) {
    if (ListKeyOf(*event) == TListKey::Enter) {
        Fire(FList.OnItemActivate);
    } else {
        QTreeView::keyPressEvent(event);
    }
}

void TMemberView::keyReleaseEvent(QKeyEvent* event) {
    const std::optional<TListKey> key = ListKeyOf(*event);
    if (key && !event->isAutoRepeat()) {
        Fire(FList.OnKeyUpEvent, *key);
    } else {
        QTreeView::keyReleaseEvent(event);
    }
}

void TMemberView::ToggleCheck(TVirtualListMembership& member) {
    const Qt::CheckState state = member.Check == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    member.ForEachDescendant([&](TVirtualListMembership& below) { below.Check = state; });
    FModel.SetCheck(member, state);
    viewport()->update();
    FocusUnlessSelected(member);
    Fire(FList.OnCheckChange);
}

void TMemberView::FocusUnlessSelected(TVirtualListMembership& member) {
    if (!selectionModel()->isSelected(FModel.IndexOf(member))) {
        Focus(&member);
        FChangeDelay.stop();
        Fire(FList.OnChange);
    }
}

TVirtualListMembership* TMemberView::MemberHitAt(QPoint position) const {
    const QModelIndex index = indexAt(position);
    QRect label = visualRect(index);
    label.setWidth(sizeHintForIndex(index).width());
    const bool hit = FList.GetOption(TListOption::FullRowSelect) || label.contains(position);
    return hit ? TMemberModel::MemberAt(index) : nullptr;
}

void TMemberView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeView::mouseDoubleClickEvent(event);
    TVirtualListMembership* member = MemberHitAt(event->pos());
    if (event->button() != Qt::LeftButton || !member || !member->Children.empty()) {
        return;
    }
    if (FList.GetOption(TListOption::CheckBoxes)) {
        ToggleCheck(*member);
    } else {
        Fire(FList.OnItemActivate);
    }
}

void TMemberView::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (!FList.OnPopup) {
        return;
    }
    const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
    if (TVirtualListMembership* member = byMouse ? TMemberModel::MemberAt(indexAt(event->pos())) : Focused()) {
        FocusUnlessSelected(*member);
    }
    Fire(FList.OnPopup);
}

TVirtualListMembership* TMemberView::DropTarget(const QDropEvent& event) const {
    return event.source() == this ? TMemberModel::MemberAt(indexAt(event.position().toPoint())) : nullptr;
}

void TMemberView::dragMoveEvent(QDragMoveEvent* event) {
    QTreeView::dragMoveEvent(event);  // scrolls near the edges
    event->setAccepted(DropTarget(*event) != nullptr);
}

void TMemberView::dropEvent(QDropEvent* event) {
    stopAutoScroll();
    setState(NoState);
    if (const TVirtualListMembership* target = DropTarget(*event)) {
        event->acceptProposedAction();
        Fire(FList.OnDrop, target->Item->GetText(target->Children.empty() ? TItemText::Folder : TItemText::SortKey));
    }
}
