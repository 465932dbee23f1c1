#include "core/UnitTree/TTree.h"

#include <algorithm>

#include "core/UnitTree/TStatisticHooks.h"
#include "core/UnitTree/TTreeManager.h"
#include "core/UnitUtils/Unicode.h"

TTree::TTree(std::string name) : FSerial(TreeManager().Register(*this)), FName(std::move(name)) {}

TTree::~TTree() {
    SetCounted(false);
    DetachFromOwners();
    ReleaseChildren();
    TreeManager().Unregister(*this);
}

void TTree::SetName(std::string name) {
    for (int i = 0; i < FOwners.Count(); ++i) {
        FOwners.Items(i).FChildren.Rename(*this, name);
    }
    FName = std::move(name);
}

int TTree::Count(TTreeRelation which) const {
    switch (which) {
    case TTreeRelation::Children: return FChildren.Count();
    case TTreeRelation::Attributes: return static_cast<int>(FAttributes.size());
    case TTreeRelation::Owners: return FOwners.Count();
    }
    return 0;
}

TTree& TTree::Attr(std::string_view name) {
    TTree* attribute = FindAttr(name);
    return attribute ? *attribute : *FAttributes.emplace_back(std::make_unique<TTree>(std::string(name)));
}

TTree* TTree::FindAttr(std::string_view name) const {
    const auto found =
        std::ranges::find_if(FAttributes, [name](const auto& a) { return AnsiSameText(a->FName, name); });
    return found == FAttributes.end() ? nullptr : found->get();
}

const TTree& TTree::PeekAttr(std::string_view name) const {
    static const TTree missing{TUnlisted()};  // neither takes a serial nor counts as a live tree
    const TTree* attribute = FindAttr(name);
    return attribute ? *attribute : missing;
}

TTree& TTree::Child(std::string_view name) {
    TTree* child = FindChild(name);
    return child ? *child : AddNewChild(std::string(name));
}

TTree& TTree::AddNewChild(std::string name) {
    return AddChild(std::make_unique<TTree>(std::move(name)));
}

void TTree::AddChild(TTree& node) {
    if (!HasChildNode(node)) {
        FChildren.Add(node);
        node.FOwners.Add(*this);
        PublishCount();
    }
}

void TTree::RemoveChild(TTree& node) {
    if (!HasChildNode(node)) {
        return;
    }
    if (node.FOwners.Count() == 1) {
        node.DetachFromOwners();
    } else {
        UnlinkChild(node);
    }
}

void TTree::DeleteChild(std::string_view name) {
    if (TTree* child = FindChild(name)) {
        RemoveChild(*child);
    }
}

void TTree::DetachFromOwners() {
    const std::unique_ptr<TTree> self = std::move(FSelf);  // ends an auto-free node on return
    while (FOwners.Count() > 0) {
        FOwners.Items(FOwners.Count() - 1).UnlinkChild(*this);
    }
}

void TTree::SetCounted(bool counted) {
    const bool wasCounted = std::exchange(FCounted, counted);
    TStatisticHooks* hooks = TStatisticHooks::Current();
    if (hooks && counted) {
        hooks->KeepStat(FName + "Count");
        PublishCount();
    } else if (hooks && wasCounted) {
        hooks->SetStat(FName + "Count", 0);
    }
}

void TTree::UnlinkChild(TTree& node) {
    FChildren.Remove(node);
    node.FOwners.Remove(*this);
    PublishCount();
}

/// A child that ends may take others with it, so the list is asked anew each time.
void TTree::ReleaseChildren() {
    while (Count() > 0) {
        DeleteChild(Count() - 1);
    }
}

void TTree::PublishCount() const {
    if (TStatisticHooks* hooks = TStatisticHooks::Current(); hooks && FCounted) {
        hooks->SetStat(FName + "Count", Count());
    }
}
