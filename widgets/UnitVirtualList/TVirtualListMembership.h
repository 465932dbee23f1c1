#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QCollatorSortKey>

class TVirtualList;
class TVirtualListItem;
struct TVirtualListMembership;

using TVirtualListMembers = std::vector<TVirtualListMembership*>;

/// The showing of one item in one list, which is a node of that list's tree. Only the list changes it.
struct TVirtualListMembership {
    TVirtualList* List = nullptr;
    TVirtualListItem* Item = nullptr;  ///< none for the tree's hidden root
    std::string Folder;                ///< the path under which the node was placed

    TVirtualListMembership* Parent = nullptr;
    TVirtualListMembers Children;
    Qt::CheckState Check = Qt::Unchecked;
    bool Expanded = false;

    // What lets the list find and place the node quickly.
    std::uint64_t Serial = 0;
    std::optional<QCollatorSortKey> SortKey;  ///< in the sort column, as last read from the item
    std::multimap<std::string, TVirtualListMembership*>::iterator KeyEntry;
    mutable int LastKnownRow = 0;

    /// The position among its siblings.
    int Row() const;

    /// The node before it in tree order, and the first one after all of its descendants; none at the ends.
    TVirtualListMembership* Previous() const;
    TVirtualListMembership* NextOutside() const;

    /// Its last descendant in tree order, or itself.
    TVirtualListMembership& Last();

    /// True when it is that node or lies below it.
    bool IsWithin(const TVirtualListMembership& other) const;

    /// In tree order. The visitor leaves the tree's shape alone.
    void ForEachDescendant(const std::function<void(TVirtualListMembership&)>& visit) const;
};
