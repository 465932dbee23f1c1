#include "widgets/UnitVirtualList/TVirtualListMembership.h"

#include <algorithm>

int TVirtualListMembership::Row() const {
    const TVirtualListMembers& siblings = Parent->Children;
    if (LastKnownRow >= std::ssize(siblings) || siblings[LastKnownRow] != this) {
        LastKnownRow = static_cast<int>(std::ranges::find(siblings, this) - siblings.begin());
    }
    return LastKnownRow;
}

TVirtualListMembership* TVirtualListMembership::Previous() const {
    if (Row() == 0) {
        return Parent->Item ? Parent : nullptr;
    }
    return &Parent->Children[Row() - 1]->Last();
}

TVirtualListMembership* TVirtualListMembership::NextOutside() const {
    for (const TVirtualListMembership* node = this; node->Parent; node = node->Parent) {
        if (node != node->Parent->Children.back()) {
            return node->Parent->Children[node->Row() + 1];
        }
    }
    return nullptr;
}

TVirtualListMembership& TVirtualListMembership::Last() {
    return Children.empty() ? *this : Children.back()->Last();
}

bool TVirtualListMembership::IsWithin(const TVirtualListMembership& other) const {
    return this == &other || (Parent && Parent->IsWithin(other));
}

void TVirtualListMembership::ForEachDescendant(const std::function<void(TVirtualListMembership&)>& visit) const {
    for (TVirtualListMembership* child : Children) {
        visit(*child);
        child->ForEachDescendant(visit);
    }
}
