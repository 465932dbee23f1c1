// A node's life, value and attributes. Children.cpp, Lookup.cpp and Storage.cpp hold the rest of the class.

#include "core/UnitXmlDoc/TXmlDoc.h"

#include <algorithm>
#include <utility>

#include "core/UnitUtils/Strings.h"
#include "core/UnitXmlDoc/TNameIndex.h"
#include "core/UnitXmlDoc/Walk.h"

TXmlDoc::TXmlDoc() = default;

TXmlDoc::TXmlDoc(std::string name) : FName(std::move(name)) {}

TXmlDoc::~TXmlDoc() {
    if (HasChildren()) {
        DeleteChildren();
    }
}

void TXmlDoc::Clear() {
    SetName({});
    FText = std::string();
    FAttributes.clear();
    DeleteChildren();
}

void TXmlDoc::CopyFrom(const TXmlDoc& source) {
    TXmlDoc copy(source.FName);
    TXmlDoc* current = &copy;
    const auto enter = [&current](const TXmlDoc& node, std::size_t depth) {
        current = depth == 0 ? current : &current->AddChild(node.FName);
        current->FText = node.FText;
        for (const TXmlDoc& attribute : node.Attributes()) {
            current->AddAttribute(attribute.FName, attribute.FText);
        }
        return true;
    };
    Walk(source, enter, [&current](const TXmlDoc&, std::size_t) { current = current->FParent; });
    MoveFrom(copy);
}

void TXmlDoc::MoveFrom(TXmlDoc& source) {
    // The source may be among the children that are about to go, so everything leaves it first.
    std::string name = source.FName;
    std::string text = std::exchange(source.FText, {});
    TNodeList attributes = std::exchange(source.FAttributes, {});
    TNodeList children = std::exchange(source.FChildren, {});
    std::unique_ptr<TNameIndex> index = std::move(source.FIndex);
    source.SetName({});

    Clear();
    SetName(std::move(name));
    FText = std::move(text);
    FAttributes = std::move(attributes);
    FChildren = std::move(children);
    FIndex = std::move(index);
    for (TXmlDoc& child : Children()) {
        child.FParent = this;
    }
}

void TXmlDoc::SetName(std::string name) {
    if (FParent) {
        TNameIndex& index = FParent->Index();
        index.Forget(FName);
        if (!name.empty()) {
            index.Point(name, *this);
        }
    }
    FName = std::move(name);
}

std::int32_t TXmlDoc::GetAsInteger() const {
    return ParseInteger(FText).value_or(0);
}

std::int64_t TXmlDoc::GetAsInt64() const {
    return ParseInt64(FText).value_or(0);
}

TDateTime TXmlDoc::GetAsDateTime() const {
    return TextToDateTime(FText, TDateTimeFallback::Zero, TDateTimeKind::Full);
}

void TXmlDoc::SetAsDateTime(TDateTime value) {
    FText = DateTimeToText(TDateTimeKind::Full, value);
}

TXmlDoc& TXmlDoc::Attribute(std::string_view name) {
    return *FindAttribute(name, true);
}

const TXmlDoc& TXmlDoc::PeekAttribute(std::string_view name) const {
    return OrEmpty(FindAttribute(name));
}

TXmlDoc* TXmlDoc::FindAttribute(std::string_view name, bool create) {
    auto* found = const_cast<TXmlDoc*>(std::as_const(*this).FindAttribute(name));
    return found || !create ? found : &AddAttribute(std::string(name));
}

const TXmlDoc* TXmlDoc::FindAttribute(std::string_view name) const {
    const auto found = std::ranges::find(FAttributes, name, &TXmlDoc::FName);
    return found == FAttributes.end() ? nullptr : found->get();
}

TXmlDoc& TXmlDoc::AttributeByIndex(int position) {
    return position >= 0 && position < AttributeCount() ? *FAttributes[position] : AddAttribute({});
}

TXmlDoc& TXmlDoc::AddAttribute(std::string name, std::string text) {
    FAttributes.reserve(3);  // as many as fit into the smallest block of the heap
    TXmlDoc& attribute = *FAttributes.emplace_back(std::make_unique<TXmlDoc>(std::move(name)));
    attribute.FText = std::move(text);
    return attribute;
}

void TXmlDoc::DeleteAttribute(std::string_view name) {
    if (const auto found = std::ranges::find(FAttributes, name, &TXmlDoc::FName); found != FAttributes.end()) {
        FAttributes.erase(found);
    }
}

const TXmlDoc& TXmlDoc::OrEmpty(const TXmlDoc* node) {
    static const TXmlDoc empty;
    return node ? *node : empty;
}
