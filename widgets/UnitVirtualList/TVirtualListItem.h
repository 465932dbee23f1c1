#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TVirtualList;
class TVirtualListItemManager;
struct TVirtualListMembership;

/// What a list asks its items for.
enum class TItemText {
    Folder = 0,  ///< the path of the folder that holds the item: "key::>Caption\key::>Caption"; captions are optional
    Column = 1,
    Static = 2,  ///< drawn after the column's text, in another colour
    SortKey = 3,
    Image = 4,  ///< this and the next two name bitmap resources; the prefix "ghosted" draws one faintly
    SelectedImage = 5,
    StateImage = 6,
    Height = 7,  ///< in pixels
};

/// A line of one or more lists. It lives in a manager and needs no display. After changing an item that is shown, have
/// its manager `Refresh` it.
class TVirtualListItem {
public:
    TVirtualListItem() = default;
    TVirtualListItem(const TVirtualListItem&) = delete;
    TVirtualListItem& operator=(const TVirtualListItem&) = delete;
    virtual ~TVirtualListItem() = default;

    virtual bool AcceptsList(const TVirtualList& list) const;
    virtual std::string GetText(TItemText kind, int column = 0) const;

    /// None until a manager has taken the item.
    TVirtualListItemManager* Manager() const { return FManager; }

    /// One for each list that shows the item.
    const std::vector<TVirtualListMembership*>& Memberships() const { return FMemberships; }

    std::function<bool(const TVirtualList& list)> OnAccept;
    std::function<std::string(TItemText kind, int column)> OnGetText;

private:
    friend class TMemberModel;
    friend class TVirtualListItemManager;

    TVirtualListItemManager* FManager = nullptr;
    std::uint64_t FSerial = 0;  ///< its place in the manager's order
    std::vector<TVirtualListMembership*> FMemberships;
};

using TVirtualListItems = std::vector<TVirtualListItem*>;
