// Which items a TVirtualList shows, and in which folders.

#include "core/UnitUtils/Strings.h"
#include "widgets/UnitVirtualList/TMemberModel.h"
#include "widgets/UnitVirtualList/TMemberView.h"
#include "widgets/UnitVirtualList/TVirtualList.h"

namespace {

struct TFolderSegment {
    std::string_view Key;
    std::string_view Caption;
};

TFolderSegment CutSegment(std::string_view& path) {
    std::string_view rest = CutToken(path, "\\");
    const std::string_view key = Trim(CutToken(rest, "::>"));
    return {key, Trim(rest).empty() ? key : Trim(rest)};
}

std::unique_ptr<TVirtualListItem> NewFolderItem(TVirtualList& list, const std::string& key, std::string_view caption,
                                                std::string parentKey) {
    bool expanded = true;
    std::string image = "VirtualListFolder";
    if (list.OnCreateFolder) {
        list.OnCreateFolder(list, key, expanded, image);
    }
    auto folder = std::make_unique<TVirtualListItemStd>();
    folder->SetProperty(TItemProperty::Key, key);
    folder->SetProperty(TItemProperty::Caption, std::string(caption));
    folder->SetProperty(TItemProperty::Folder, std::move(parentKey));
    folder->SetProperty(TItemProperty::Image, std::move(image));
    folder->SetColumnCount(1);
    folder->SetFlag(TItemFlag::Expanded, expanded);
    folder->SetFlag(TItemFlag::AutoFree, true);
    // Other lists on the same manager make their own, so that none takes a folder away that another still fills.
    folder->OnAccept = [&list](const TVirtualList& other) { return &other == &list; };
    return folder;
}

bool IsAutoFree(const TVirtualListMembership& member) {
    return member.Item->Manager() && HasFlag(*member.Item, TItemFlag::AutoFree);
}

/// The folder items that have no reason to stay once the member has gone.
TVirtualListItems AutoFreeItemsBelow(const TVirtualListMembership& member) {
    TVirtualListItems folders;
    member.ForEachDescendant([&](const TVirtualListMembership& below) {
        if (IsAutoFree(below) && below.Item->Memberships().size() == 1) {
            folders.push_back(below.Item);
        }
    });
    return folders;
}

}  // namespace

int TVirtualList::Count() const {
    return static_cast<int>(FModel->Members().size());
}

TVirtualListItem* TVirtualList::GetItem(int position) const {
    return position >= 0 && position < Count() ? FModel->Members()[position]->Item : nullptr;
}

TVirtualListMembership* TVirtualList::MembershipOf(const TVirtualListItem& item) const {
    const auto member = std::ranges::find(item.Memberships(), this, &TVirtualListMembership::List);
    return member == item.Memberships().end() ? nullptr : *member;
}

bool TVirtualList::AcceptsItem(const TVirtualListItem& item) {
    bool accept = true;
    if (OnFilter) {
        OnFilter(*this, item, accept);
    }
    return accept;
}

void TVirtualList::RefreshItem(TVirtualListItem& item) {
    if (!AcceptsItem(item) || !item.AcceptsList(*this)) {
        RemoveMember(item);
    } else if (TVirtualListMembership* member = MembershipOf(item)) {
        UpdateMembership(*member);
    } else {
        AddMember(item);
    }
}

void TVirtualList::AddMember(TVirtualListItem& item) {
    RemoveMember(item);
    std::string path = item.GetText(TItemText::Folder);
    TVirtualListMembership& member = FModel->Add(item, FolderOrRoot(path));
    member.Folder = std::move(path);
    member.Expanded = HasFlag(item, TItemFlag::Expanded);
}

void TVirtualList::UpdateMembership(TVirtualListMembership& member) {
    if (const std::string path = member.Item->GetText(TItemText::Folder); path != member.Folder) {
        MoveToFolder(member, path);
    }
    FModel->Update(member);
}

/// An item cannot lie within itself, so one that asks for that stays where it is.
void TVirtualList::MoveToFolder(TVirtualListMembership& member, const std::string& path) {
    TVirtualListMembership& folder = FolderOrRoot(path);
    if (!folder.IsWithin(member)) {
        FModel->Move(member, folder);
        ReleaseFolder(std::exchange(member.Folder, path));
    }
}

void TVirtualList::RemoveMember(TVirtualListItem& item) {
    TVirtualListMembership* member = MembershipOf(item);
    if (!member) {
        return;
    }
    const std::string path = member->Folder;
    const TVirtualListItems emptied = AutoFreeItemsBelow(*member);
    PassFocusOn(*member);
    FModel->Remove(*member);
    for (TVirtualListItem* folder : emptied) {
        folder->Manager()->RemoveItem(*folder, false);
    }
    ReleaseFolder(path);
}

void TVirtualList::PassFocusOn(const TVirtualListMembership& leaving) {
    if (const TVirtualListMembership* focused = FView->Focused(); focused && focused->IsWithin(leaving)) {
        FView->Focus(leaving.Previous() ? leaving.Previous() : leaving.NextOutside());
    }
}

void TVirtualList::RemoveAll() {
    BeginUpdate();
    while (Count() > 0) {
        RemoveMember(*FModel->Root().Last().Item);
    }
    EndUpdate();
}

TVirtualListMembership* TVirtualList::FindFolder(std::string_view path, bool create) {
    TVirtualListMembership* folder = nullptr;
    for (std::string keyPath; !path.empty();) {
        const auto [key, caption] = CutSegment(path);
        if (key.empty()) {
            continue;
        }
        const std::string parentPath = keyPath;
        keyPath.append(folder ? "\\" : "").append(key);
        folder = FModel->FindByKey(keyPath);
        if (!folder && create) {
            folder = CreateFolder(keyPath, caption, parentPath);
        }
        if (!folder) {
            break;
        }
    }
    return folder;
}

TVirtualListMembership& TVirtualList::FolderOrRoot(std::string_view path) {
    TVirtualListMembership* folder = FindFolder(path, true);
    return folder ? *folder : FModel->Root();
}

TVirtualListMembership* TVirtualList::CreateFolder(const std::string& key, std::string_view caption,
                                                   std::string parentKey) {
    TVirtualListItem& folder = FManager.AddItem(NewFolderItem(*this, key, caption, std::move(parentKey)));
    TVirtualListMembership* member = MembershipOf(folder);
    if (!member) {
        FManager.RemoveItem(folder, false);
    }
    return member;
}

void TVirtualList::ReleaseFolder(std::string_view path) {
    const TVirtualListMembership* folder = FindFolder(path, false);
    if (folder && folder->Children.empty() && IsAutoFree(*folder)) {
        folder->Item->Manager()->RemoveItem(*folder->Item);
    }
}
