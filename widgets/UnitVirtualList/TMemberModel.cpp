// The tree of memberships and its order. What the view reads of it is in MemberData.cpp.

#include "widgets/UnitVirtualList/TMemberModel.h"

#include <algorithm>

#include "core/UnitUtils/Unicode.h"
#include "widgets/UnitVirtualList/TVirtualList.h"

namespace {

bool AllDescendantsAre(const TVirtualListMembership& member, Qt::CheckState state) {
    return std::ranges::all_of(member.Children, [&](const TVirtualListMembership* child) {
        return child->Check == state && AllDescendantsAre(*child, state);
    });
}

}  // namespace

TVirtualListMembership* TMemberModel::FindByKey(const std::string& key) const {
    const auto entry = FByKey.lower_bound(key);
    return entry != FByKey.end() && entry->first == key ? entry->second : nullptr;
}

TVirtualListMembership& TMemberModel::Add(TVirtualListItem& item, TVirtualListMembership& parent) {
    TVirtualListMembership& member = *FMembers.emplace_back(std::make_unique<TVirtualListMembership>());
    member = {.List = &FList, .Item = &item, .Parent = &parent, .Serial = ++FLastSerial};
    member.KeyEntry = FByKey.emplace(item.GetText(TItemText::SortKey), &member);
    item.FMemberships.push_back(&member);
    ReadSortKey(member);

    const int row = member.LastKnownRow = RowFor(member, parent);
    beginInsertRows(IndexOf(parent), row, row);
    parent.Children.insert(parent.Children.begin() + row, &member);
    endInsertRows();
    return member;
}

void TMemberModel::Move(TVirtualListMembership& member, TVirtualListMembership& parent) {
    if (&parent == member.Parent) {
        return;
    }
    const int from = member.Row();
    const int to = RowFor(member, parent);
    beginMoveRows(IndexOf(*member.Parent), from, from, IndexOf(parent), to);
    member.Parent->Children.erase(member.Parent->Children.begin() + from);
    parent.Children.insert(parent.Children.begin() + to, &member);
    member.Parent = &parent;
    endMoveRows();
}

void TMemberModel::Update(TVirtualListMembership& member) {
    if (std::string key = member.Item->GetText(TItemText::SortKey); key != member.KeyEntry->first) {
        FByKey.erase(member.KeyEntry);
        member.KeyEntry = FByKey.emplace(std::move(key), &member);
    }
    ReadSortKey(member);
    Repaint(member);
    if (!SortsItself() || !IsInOrder(member)) {
        SortChildrenOf({member.Parent});
    }
}

void TMemberModel::Remove(TVirtualListMembership& member) {
    TVirtualListMembership& parent = *member.Parent;
    const int row = member.Row();
    beginRemoveRows(IndexOf(parent), row, row);
    parent.Children.erase(parent.Children.begin() + row);
    endRemoveRows();
    Forget(member);
}

void TMemberModel::Forget(TVirtualListMembership& member) {
    for (TVirtualListMembership* child : member.Children) {
        Forget(*child);
    }
    FByKey.erase(member.KeyEntry);
    std::erase(member.Item->FMemberships, &member);
    FMembers.erase(std::ranges::lower_bound(FMembers, member.Serial, {}, &TVirtualListMembership::Serial));
}

void TMemberModel::SetCheck(TVirtualListMembership& member, Qt::CheckState state) {
    member.Check = state;
    Repaint(member);
    for (TVirtualListMembership* ancestor = member.Parent; ancestor != &FRoot; ancestor = ancestor->Parent) {
        ancestor->Check = AllDescendantsAre(*ancestor, state) ? state : Qt::PartiallyChecked;
        Repaint(*ancestor);
    }
}

void TMemberModel::Repaint(const TVirtualListMembership& member) {
    Q_EMIT dataChanged(IndexOf(member), IndexOf(member, columnCount({}) - 1));
}

void TMemberModel::SetColumns(std::vector<TListColumn> columns) {
    beginResetModel();
    FColumns = std::move(columns);
    endResetModel();
    FSortColumn = 0;
    FSortOrder = Qt::AscendingOrder;
    if (SortsItself()) {
        SortAll();
    }
}

void TMemberModel::SortBy(int column, Qt::SortOrder order) {
    FSortColumn = column;
    FSortOrder = order;
    SortAll();
}

void TMemberModel::SortAll() {
    TVirtualListMembers parents = {&FRoot};
    FRoot.ForEachDescendant([&](TVirtualListMembership& member) { parents.push_back(&member); });
    SortChildrenOf(parents);
}

bool TMemberModel::SortsItself() const {
    return !FColumns.empty() && FList.GetOption(TListOption::AutoSort);
}

void TMemberModel::ReadSortKey(TVirtualListMembership& member) const {
    if (!FColumns.empty()) {
        member.SortKey = AnsiSortKey(member.Item->GetText(TItemText::SortKey, FSortColumn));
    }
}

bool TMemberModel::Precedes(const TVirtualListMembership* a, const TVirtualListMembership* b) const {
    return FSortOrder == Qt::AscendingOrder ? a->SortKey < b->SortKey : b->SortKey < a->SortKey;
}

/// Items mostly arrive in order, so the end is tried before a search.
int TMemberModel::RowFor(const TVirtualListMembership& member, const TVirtualListMembership& parent) const {
    const TVirtualListMembers& siblings = parent.Children;
    if (!SortsItself() || siblings.empty() || !Precedes(&member, siblings.back())) {
        return static_cast<int>(siblings.size());
    }
    const auto place = std::ranges::upper_bound(siblings, &member, std::bind_front(&TMemberModel::Precedes, this));
    return static_cast<int>(place - siblings.begin());
}

bool TMemberModel::IsInOrder(const TVirtualListMembership& member) const {
    const TVirtualListMembers& siblings = member.Parent->Children;
    const int row = member.Row();
    return (&member == siblings.front() || !Precedes(&member, siblings[row - 1])) &&
           (&member == siblings.back() || !Precedes(siblings[row + 1], &member));
}

void TMemberModel::SortChildrenOf(const TVirtualListMembers& parents) {
    if (FColumns.empty()) {
        return;
    }
    Q_EMIT layoutAboutToBeChanged({}, VerticalSortHint);
    for (TVirtualListMembership* parent : parents) {
        for (TVirtualListMembership* child : parent->Children) {
            ReadSortKey(*child);
        }
        std::ranges::stable_sort(parent->Children, std::bind_front(&TMemberModel::Precedes, this));
    }
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& index : before) {
        after += IndexOf(*MemberAt(index), index.column());
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, VerticalSortHint);
}
