#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/UnitTree/TTreeList.h"
#include "core/UnitUtils/DateTime.h"

/// Nothing, an integer, a text, a moment, or an object that the tree does not own.
using TTreeValue = std::variant<std::monostate, std::int64_t, std::string, TDateTime, void*>;

enum class TTreeRelation { Children = 0, Attributes = 1, Owners = 2 };

/// A live object with a name, a value, attributes and children. Unlike a document, it shares its children: a node may
/// have several owners.
///
/// A node that a tree has made, or was given as a `std::unique_ptr`, is auto-free: it ends when its last owner lets go
/// of it. Any other node belongs to its creator, and leaves its owners when it ends.
///
/// Names match in any letter case, and lookups by name create what is missing; those called `Find` or `Peek` do not.
class TTree {
public:
    explicit TTree(std::string name = {});
    TTree(const TTree&) = delete;
    TTree& operator=(const TTree&) = delete;
    virtual ~TTree();

    /// Counts the trees of the process from 1.
    std::int64_t Serial() const { return FSerial; }
    const std::string& Name() const { return FName; }
    void SetName(std::string name);

    // The value. One that does not convert reads as 0, false, the empty text or no object.

    const TTreeValue& Value() const { return FValue; }
    void SetValue(TTreeValue value) { FValue = std::move(value); }

    std::int32_t AsInteger() const;
    std::int64_t AsInt64() const;
    std::string AsString() const;
    TDateTime AsDateTime() const;

    /// True for a number other than 0, also as a text, and for "True" in any letter case.
    bool AsBoolean() const;

    /// `T` is the very type that the pointer had in `SetObject`.
    template <class T>
    T* AsObject() const {
        void* const* object = std::get_if<void*>(&FValue);
        return object ? static_cast<T*>(*object) : nullptr;
    }

    void SetInteger(std::int32_t value) { SetInt64(value); }
    void SetInt64(std::int64_t value) { FValue = value; }
    void SetBoolean(bool value) { SetInt64(value ? 1 : 0); }
    void SetString(std::string value) { FValue = std::move(value); }
    void SetDateTime(TDateTime value) { FValue = value; }
    void SetObject(void* object) { FValue = object; }

    // Attributes and children. A position out of range raises std::out_of_range.

    int Count(TTreeRelation which = TTreeRelation::Children) const;

    TTree& Attr(std::string_view name);
    TTree& Attr(int position) { return *FAttributes.at(position); }
    const TTree& Attr(int position) const { return *FAttributes.at(position); }
    TTree* FindAttr(std::string_view name) const;

    /// An empty node stands in for a missing attribute.
    const TTree& PeekAttr(std::string_view name) const;

    /// Of several namesakes, the newest.
    TTree& Child(std::string_view name);
    TTree& Child(int position) { return FChildren.Items(position); }
    TTree& Child(int position) const { return FChildren.Items(position); }
    TTree* FindChild(std::string_view name) const { return FChildren.Find(name); }
    bool HasChild(std::string_view name) const { return FindChild(name) != nullptr; }
    bool HasChildNode(const TTree& node) const { return node.FOwners.Contains(*this); }

    /// Adds an auto-free child, also when there is one of that name.
    TTree& AddNewChild(std::string name);

    /// Becomes one more owner of the node. A child keeps its place.
    void AddChild(TTree& node);

    /// Becomes an owner of the node, which is auto-free from now on.
    template <std::derived_from<TTree> T>
    T& AddChild(std::unique_ptr<T> node) {
        T& child = *node;
        static_cast<TTree&>(child).FSelf = std::move(node);
        AddChild(child);
        return child;
    }

    /// Lets go of a child, which may end it. Any other node is left alone.
    void RemoveChild(TTree& node);
    void DeleteChild(std::string_view name);
    void DeleteChild(int position) { RemoveChild(Child(position)); }

    bool IsAutoFree() const { return FSelf != nullptr; }

    /// Leaves all owners at once, which ends an auto-free node.
    void DetachFromOwners();

    /// While counted, the number of children is the statistic of this node's name followed by "Count".
    void SetCounted(bool counted);

private:
    struct TUnlisted {};

    explicit TTree(TUnlisted) : FSerial(0) {}

    void UnlinkChild(TTree& node);
    void ReleaseChildren();
    void PublishCount() const;

    std::int64_t FSerial;
    std::string FName;
    TTreeValue FValue;
    TTreeList FOwners{TTreeList::Unsorted};
    TTreeList FChildren{TTreeList::Sorted};
    std::vector<std::unique_ptr<TTree>> FAttributes;
    std::unique_ptr<TTree> FSelf;  ///< an auto-free node holds itself on behalf of all its owners
    bool FCounted = false;
};
