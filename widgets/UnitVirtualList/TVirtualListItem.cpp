#include "widgets/UnitVirtualList/TVirtualListItem.h"

bool TVirtualListItem::AcceptsList(const TVirtualList& list) const {
    return !OnAccept || OnAccept(list);
}

std::string TVirtualListItem::GetText(TItemText kind, int column) const {
    return OnGetText ? OnGetText(kind, column) : std::string();
}
