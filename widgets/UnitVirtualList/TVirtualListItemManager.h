#pragma once

#include <map>
#include <memory>

#include "widgets/UnitVirtualList/TVirtualListItemStd.h"

using TVirtualLists = std::vector<TVirtualList*>;

/// Owns items and shows them in the lists attached to it. Without lists it needs no display. A manager and a list may
/// end in either order.
class TVirtualListItemManager {
public:
    TVirtualListItemManager() = default;
    TVirtualListItemManager(const TVirtualListItemManager&) = delete;
    TVirtualListItemManager& operator=(const TVirtualListItemManager&) = delete;
    virtual ~TVirtualListItemManager();

    /// Shows every item in the list and selects its first line, or takes them all out of it.
    void AttachList(TVirtualList& list, bool attach);

    TVirtualListItem& AddItem(std::unique_ptr<TVirtualListItem> item);

    /// Adds a standard item that stands for a node of a document, below the item with the parent's key. The node is
    /// not owned: it becomes the `Data` of the item's own document.
    TVirtualListItemStd& AddNodeItem(std::string key, std::string caption, TXmlDoc* node, std::string parentKey,
                                     std::string image);

    /// Frees the item. One that is not this manager's is left alone.
    void RemoveItem(TVirtualListItem& item, bool notify = true);
    void Clear();

    /// Brings one item in all lists, all items in one list, or everything up to date.
    void Refresh(TVirtualListItem& item);
    void Refresh(TVirtualList& list);
    void Refresh();

    /// Wrap the changing of many items in these.
    void BeginUpdateLists();
    void EndUpdateLists();

    int Count() const { return static_cast<int>(FItems.size()); }

    /// In the order in which they were added.
    TVirtualListItems Items() const;

    std::function<void()> OnChange;

private:
    void ForEachItem(const std::function<void(TVirtualListItem&)>& visit);
    void Attach(TVirtualList& list);
    void Detach(TVirtualList& list);
    void Changed() const;

    TVirtualLists FLists;
    std::map<std::uint64_t, std::unique_ptr<TVirtualListItem>> FItems;  ///< by serial
    std::uint64_t FLastSerial = 0;
    int FUpdateCount = 0;
};
