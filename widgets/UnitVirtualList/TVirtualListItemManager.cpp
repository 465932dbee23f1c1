#include "widgets/UnitVirtualList/TVirtualListItemManager.h"

#include <algorithm>

#include "widgets/UnitVirtualList/TVirtualList.h"

TVirtualListItemManager::~TVirtualListItemManager() {
    OnChange = nullptr;
    Clear();
    while (!FLists.empty()) {
        Detach(*FLists.back());
    }
}

void TVirtualListItemManager::AttachList(TVirtualList& list, bool attach) {
    const bool attached = std::ranges::find(FLists, &list) != FLists.end();
    if (attach && !attached) {
        Attach(list);
    } else if (attached && !attach) {
        Detach(list);
    }
}

// A list that comes or goes during an update takes up, or leaves, each of its levels.

void TVirtualListItemManager::Attach(TVirtualList& list) {
    FLists.push_back(&list);
    list.FSources.push_back(this);
    for (int level = 0; level <= FUpdateCount; ++level) {
        list.BeginUpdate();
    }
    Refresh(list);
    list.EndUpdate();
    list.SelectFirst();
}

void TVirtualListItemManager::Detach(TVirtualList& list) {
    list.BeginUpdate();
    for (auto entry = FItems.end(); entry != FItems.begin();) {
        const std::uint64_t serial = (--entry)->first;
        list.RemoveMember(*entry->second);
        entry = FItems.lower_bound(serial);
    }
    std::erase(FLists, &list);
    std::erase(list.FSources, this);
    for (int level = 0; level <= FUpdateCount; ++level) {
        list.EndUpdate();
    }
}

TVirtualListItem& TVirtualListItemManager::AddItem(std::unique_ptr<TVirtualListItem> item) {
    TVirtualListItem& added = *item;
    added.FManager = this;
    added.FSerial = ++FLastSerial;
    FItems.emplace_hint(FItems.end(), added.FSerial, std::move(item));
    Refresh(added);
    return added;
}

TVirtualListItemStd& TVirtualListItemManager::AddNodeItem(std::string key, std::string caption, TXmlDoc* node,
                                                          std::string parentKey, std::string image) {
    auto item = std::make_unique<TVirtualListItemStd>();
    item->SetProperty(TItemProperty::Key, std::move(key));
    item->SetProperty(TItemProperty::Caption, std::move(caption));
    item->SetProperty(TItemProperty::Image, std::move(image));
    item->SetProperty(TItemProperty::Folder, std::move(parentKey));
    item->Data().SetData(node);
    return static_cast<TVirtualListItemStd&>(AddItem(std::move(item)));
}

void TVirtualListItemManager::RemoveItem(TVirtualListItem& item, bool notify) {
    if (item.FManager != this) {
        return;
    }
    item.FManager = nullptr;
    const auto owner = FItems.extract(item.FSerial);
    while (!item.FMemberships.empty()) {
        item.FMemberships.back()->List->RemoveMember(item);
    }
    if (notify) {
        Changed();
    }
}

void TVirtualListItemManager::Clear() {
    BeginUpdateLists();
    while (!FItems.empty()) {
        RemoveItem(*FItems.begin()->second, false);
    }
    EndUpdateLists();
    Changed();
}

void TVirtualListItemManager::Refresh(TVirtualListItem& item) {
    for (TVirtualList* list : FLists) {
        list->RefreshItem(item);
    }
    Changed();
}

void TVirtualListItemManager::Refresh(TVirtualList& list) {
    ForEachItem([&](TVirtualListItem& item) { list.RefreshItem(item); });
    Changed();
}

void TVirtualListItemManager::Refresh() {
    ForEachItem([this](TVirtualListItem& item) { Refresh(item); });
    Changed();
}

void TVirtualListItemManager::BeginUpdateLists() {
    ++FUpdateCount;
    std::ranges::for_each(FLists, &TVirtualList::BeginUpdate);
}

void TVirtualListItemManager::EndUpdateLists() {
    if (FUpdateCount > 0) {
        --FUpdateCount;
        std::ranges::for_each(FLists, &TVirtualList::EndUpdate);
    }
}

TVirtualListItems TVirtualListItemManager::Items() const {
    TVirtualListItems items;
    for (const auto& [serial, item] : FItems) {
        items.push_back(item.get());
    }
    return items;
}

/// Goes by serial, because a visit may add and free folder items.
void TVirtualListItemManager::ForEachItem(const std::function<void(TVirtualListItem&)>& visit) {
    for (auto entry = FItems.begin(); entry != FItems.end();) {
        const std::uint64_t serial = entry->first;
        visit(*entry->second);
        entry = FItems.upper_bound(serial);
    }
}

void TVirtualListItemManager::Changed() const {
    if (OnChange) {
        OnChange();
    }
}
