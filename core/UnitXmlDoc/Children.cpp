// Adding, ordering and deleting the children of a TXmlDoc, and the name index that follows them.

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "core/UnitUtils/Strings.h"
#include "core/UnitXmlDoc/TNameIndex.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "core/UnitXmlDoc/Walk.h"

namespace {

/// Up to this many children, looking at each is quicker than an index.
constexpr std::size_t FewChildren = 12;

const std::string& SortKeyOf(TXmlDoc& child, std::string_view keyPath) {
    if (keyPath.empty()) {
        return child.Name();
    }
    TXmlDoc& node = child.Item(CutToken(keyPath, "."));
    return keyPath.empty() ? node.Text() : node.GetAttributeText(keyPath);
}

}  // namespace

/// As long as children have only been appended, the newest of a name is simply the last, and most nodes never need an
/// index. It is made for the first lookup among many children, or before any change that breaks that rule.
TNameIndex& TXmlDoc::Index() const {
    if (!FIndex) {
        FIndex = std::make_unique<TNameIndex>(ChildCount());
        for (const auto& child : FChildren) {
            FIndex->Point(child->FName, *child);
        }
    }
    return *FIndex;
}

const TXmlDoc* TXmlDoc::TryFindChild(std::string_view name) const {
    if (FIndex || FChildren.size() > FewChildren) {
        return Index().Find(name);
    }
    const auto hasName = [name](const auto& child) { return AnsiSameText(child->FName, name); };
    const auto newest = std::find_if(FChildren.rbegin(), FChildren.rend(), hasName);
    return newest == FChildren.rend() ? nullptr : newest->get();
}

TXmlDoc* TXmlDoc::TryFindChild(std::string_view name) {
    return const_cast<TXmlDoc*>(std::as_const(*this).TryFindChild(name));
}

TXmlDoc& TXmlDoc::AddChild(std::string name) {
    return AddChild(std::make_unique<TXmlDoc>(std::move(name)));
}

TXmlDoc& TXmlDoc::AddChild(std::unique_ptr<TXmlDoc> child) {
    return InsertNode(FChildren.end(), std::move(child));
}

TXmlDoc& TXmlDoc::AddCopy(const TXmlDoc& source) {
    auto copy = std::make_unique<TXmlDoc>();
    copy->CopyFrom(source);
    return AddChild(std::move(copy));
}

TXmlDoc& TXmlDoc::InsertChild(int position, std::string name) {
    const bool inRange = position >= 0 && position < ChildCount();
    return InsertNode(inRange ? FChildren.begin() + position : FChildren.end(),
                      std::make_unique<TXmlDoc>(std::move(name)));
}

TXmlDoc& TXmlDoc::InsertNode(TNodeList::iterator position, std::unique_ptr<TXmlDoc> child) {
    if (FIndex || position != FChildren.end()) {
        Index().Point(child->FName, *child);
    }
    child->FParent = this;
    if (FChildren.empty()) {
        FChildren.reserve(3);  // as for the attributes
        position = FChildren.end();
    }
    return **FChildren.insert(position, std::move(child));
}

void TXmlDoc::SortChildren(TDepth depth, std::string_view keyPath) {
    Walk(*this, [depth, keyPath](TXmlDoc& node, std::size_t) {
        node.SortOwnChildren(keyPath);
        return depth == TDepth::Subtree;
    });
}

void TXmlDoc::SortOwnChildren(std::string_view keyPath) {
    if (FChildren.size() < 2) {
        return;  // nothing is compared, so no key is created, and a sort of the subtree comes to an end
    }
    std::unordered_map<const TXmlDoc*, std::string_view> keys;
    for (TXmlDoc& child : Children()) {
        keys[&child] = SortKeyOf(child, keyPath);
    }
    Index();
    std::ranges::stable_sort(
        FChildren, [&keys](const auto& a, const auto& b) { return CompareText(keys[a.get()], keys[b.get()]) < 0; });
}

void TXmlDoc::ExchangeChildren(const TXmlDoc& a, const TXmlDoc& b) {
    const auto first = PositionOf(&a);
    const auto second = PositionOf(&b);
    if (first == FChildren.end() || second == FChildren.end()) {
        throw std::out_of_range("List index out of bounds");
    }
    Index();
    std::iter_swap(first, second);
}

void TXmlDoc::DeleteChild(std::string_view path) {
    if (const TXmlDoc& node = Item(path); &node != this) {
        node.FParent->DeleteNode(&node);
    }
}

void TXmlDoc::DeleteNode(const TXmlDoc* child) {
    if (const auto position = PositionOf(child); position != FChildren.end()) {
        Index().Forget(child->FName);
        FChildren.erase(position);
    }
}

/// Frees leaves only, climbing by the parent links, so that the destructors never nest.
void TXmlDoc::DeleteChildren() {
    for (TXmlDoc* node = this; node != this || HasChildren();) {
        if (node->HasChildren()) {
            node = node->FChildren.back().get();
        } else {
            node = node->FParent;
            node->FChildren.pop_back();
        }
    }
    FIndex.reset();
}

TXmlDoc::TNodeList::iterator TXmlDoc::PositionOf(const TXmlDoc* child) {
    return std::ranges::find(FChildren, child, &std::unique_ptr<TXmlDoc>::get);
}
