#pragma once

#include <bitset>
#include <functional>
#include <string>
#include <string_view>

#include <QFrame>

#include "widgets/UnitVirtualList/TVirtualListItemManager.h"
#include "widgets/UnitVirtualList/TVirtualListMembership.h"

class QTreeView;
class TMemberModel;
class TMemberView;

/// `AutoSort`, `TreeLines`, `RootLines` and `HeaderSort` are on at the start.
enum class TListOption {
    StaticText = 1,
    MultiSelect = 2,
    CheckBoxes = 3,
    AutoSort = 4,  ///< by the sort column, which only a list with columns has
    TreeLines = 5,
    FullRowSelect = 6,
    RootLines = 7,
    VariableHeight = 8,
    AutoDrag = 9,
    HeaderSort = 10,
};

enum class TListKey { Enter = 13, Insert = 45, Delete = 46 };

/// The list and tree control. It shows the items of the managers that it is attached to, its own first of all, each
/// below the item that its folder path names. Folders that are missing are made, and go again with their last child.
class TVirtualList : public QFrame {
public:
    explicit TVirtualList(QWidget* parent = nullptr);
    ~TVirtualList() override;

    TVirtualListItemManager& Manager() { return FManager; }

    /// The view that fills this frame and takes its focus.
    QTreeView& Tree() const;

    // Members

    /// Folders included. Positions follow the order of arrival, not that of the tree.
    int Count() const;

    /// None for a position out of range.
    TVirtualListItem* GetItem(int position) const;

    /// Shows, updates or hides the item, as `AcceptsItem` and the item's `AcceptsList` decide.
    void RefreshItem(TVirtualListItem& item);
    virtual bool AcceptsItem(const TVirtualListItem& item);

    void AddMember(TVirtualListItem& item);
    void UpdateMembership(TVirtualListMembership& member);

    /// Takes the item and all below it out of this list. They stay in their managers.
    void RemoveMember(TVirtualListItem& item);
    void RemoveAll();

    /// None for the empty path, a missing folder that is not to be created, or one that the filter refuses.
    TVirtualListMembership* FindFolder(std::string_view path, bool create);
    void ReleaseFolder(std::string_view path);

    /// Wrap the changing of many items in these. They nest.
    void BeginUpdate();
    void EndUpdate();

    // Focus and checks

    void SelectFirst();
    TVirtualListItem* FocusedItem() const;

    bool IsChecked(const TVirtualListItem& item) const;
    void SetChecked(TVirtualListItem& item, bool checked = true);

    /// In tree order; none in a list without check boxes.
    TVirtualListItems CheckedItems() const;

    // Layout (docs/formats.md)

    /// Shows after `ApplyLayout`. A width of 0 leaves it open; a column that adjusts takes the spare width.
    void AddColumn(std::string caption, int width = 0, bool rightAligned = false, bool adjust = false);
    void SetLayout(std::string_view text);
    void ApplyLayout();

    bool GetOption(TListOption option) const;
    void SetOption(TListOption option, bool on);

    // Events

    std::function<void(TVirtualList&)> OnChange;  ///< of the selection
    std::function<void(TVirtualList&)> OnItemActivate;
    std::function<void(TVirtualList&)> OnCheckChange;  ///< by the user
    std::function<void(TVirtualList&, TListKey key)> OnKeyUpEvent;
    std::function<void(TVirtualList&)> OnPopup;
    std::function<void(TVirtualList&, const TVirtualListItem& item, bool& accept)> OnFilter;
    std::function<void(TVirtualList&, const std::string& folder)> OnDrop;
    std::function<void(TVirtualList&, const std::string& key, bool& expanded, std::string& image)> OnCreateFolder;
    std::function<void(TVirtualList&, const std::string& key, bool expanded, const std::string& image)> OnFolderToggle;

private:
    friend class TVirtualListItemManager;

    TVirtualListMembership* MembershipOf(const TVirtualListItem& item) const;
    TVirtualListMembership& FolderOrRoot(std::string_view path);
    TVirtualListMembership* CreateFolder(const std::string& key, std::string_view caption, std::string parentKey);
    void MoveToFolder(TVirtualListMembership& member, const std::string& path);
    void PassFocusOn(const TVirtualListMembership& leaving);

    TXmlDoc FLayout;
    std::bitset<10> FOptions;  ///< by number; that of `HeaderSort` is in the layout document
    TVirtualListItemManager FManager;
    std::vector<TVirtualListItemManager*> FSources;  ///< the managers that it is attached to
    std::unique_ptr<TMemberModel> FModel;
    std::unique_ptr<TMemberView> FView;
    int FUpdateCount = 0;
};
