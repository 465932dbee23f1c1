#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/UnitEncode/Encodings.h"
#include "core/UnitUtils/DateTime.h"
#include "core/UnitXmlDoc/TNodeRange.h"

class TNameIndex;

/// A step of a node path has braces, but no number where one belongs.
class EConvertError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

enum class TDepth { Children, Subtree };

/// The one tree type of the suite: settings, requests, reports, resources and DER trees are all made of it.
///
/// A node has a name, a text, attributes and children, all of them bytes. It owns its attributes and children, which
/// keep their addresses until they are deleted. An attribute is a node of which only the name and text are used.
///
/// Lookups create what is missing, so that `doc.Item("Signature\\Request")` always gives a node. Each has a `Peek` form
/// that changes nothing and gives an empty node instead.
///
/// Children are found by name in any letter case, through an index that knows only the newest child of each name.
/// Deleting or renaming a child makes the index forget that name, even when an older namesake remains. Attribute names
/// compare exactly.
class TXmlDoc {
public:
    TXmlDoc();
    explicit TXmlDoc(std::string name);
    TXmlDoc(const TXmlDoc&) = delete;
    TXmlDoc& operator=(const TXmlDoc&) = delete;
    ~TXmlDoc();

    /// See TNodeArena.
    static void* operator new(std::size_t size);
    static void operator delete(void* node);

    /// Empties the name, text, attributes and children. The node stays with its parent and keeps its `Data`.
    void Clear();

    /// Becomes a copy of the source's name, text, attributes and subtree. The source may lie inside this node.
    void CopyFrom(const TXmlDoc& source);

    /// As `CopyFrom`, without copying: the source is left empty.
    void MoveFrom(TXmlDoc& source);

    // Name and value

    const std::string& Name() const { return FName; }
    void SetName(std::string name);
    const std::string& Text() const { return FText; }
    void SetText(std::string text) { FText = std::move(text); }

    /// A text that does not convert reads as 0; only "1" reads as true.
    std::int32_t GetAsInteger() const;
    std::int64_t GetAsInt64() const;
    bool GetAsBoolean() const { return FText == "1"; }
    TDateTime GetAsDateTime() const;
    void SetAsInteger(std::int32_t value) { FText = std::to_string(value); }
    void SetAsInt64(std::int64_t value) { FText = std::to_string(value); }
    void SetAsBoolean(bool value) { FText = value ? "1" : "0"; }
    void SetAsDateTime(TDateTime value);

    /// An object of the caller's, which the tree never frees, copies or writes.
    void* Data() const { return FData; }
    void SetData(void* data) { FData = data; }

    // Attributes

    int AttributeCount() const { return static_cast<int>(FAttributes.size()); }
    TNodeRange<const TXmlDoc> Attributes() const { return TNodeRange<const TXmlDoc>(FAttributes); }
    TXmlDoc& Attribute(std::string_view name);
    const TXmlDoc& PeekAttribute(std::string_view name) const;
    TXmlDoc* FindAttribute(std::string_view name, bool create = false);
    const TXmlDoc* FindAttribute(std::string_view name) const;

    /// A position out of range appends an unnamed attribute.
    TXmlDoc& AttributeByIndex(int position);

    const std::string& GetAttributeText(std::string_view name) { return Attribute(name).FText; }
    const std::string& PeekAttributeText(std::string_view name) const { return PeekAttribute(name).FText; }
    void SetAttributeText(std::string_view name, std::string text) { Attribute(name).FText = std::move(text); }

    /// Appends an attribute, also when there is one of that name.
    TXmlDoc& AddAttribute(std::string name, std::string text = {});
    void DeleteAttribute(std::string_view name);

    /// Names the encoding of this node's text in the text form: see `EncodeByEncType`, and "length" for raw bytes.
    void SetEncType(std::string encType) { SetAttributeText("_enctype", std::move(encType)); }

    // Children

    TXmlDoc* Parent() const { return FParent; }
    int ChildCount() const { return static_cast<int>(FChildren.size()); }
    bool HasChildren() const { return !FChildren.empty(); }
    TNodeRange<TXmlDoc> Children() { return TNodeRange<TXmlDoc>(FChildren); }
    TNodeRange<const TXmlDoc> Children() const { return TNodeRange<const TXmlDoc>(FChildren); }

    /// The node at a path of steps between backslashes. A step is a name, or one of:
    ///   {2}       the child at that position; {-1} is the last
    ///   {2:Name}  the third child of exactly that name
    ///   {:Name}   a new child
    /// Raises EConvertError. A name from outside may look like a path, so it goes to `ChildNamed` instead.
    TXmlDoc& Item(std::string_view path);
    TXmlDoc& Item(int position) { return ChildByIndex(position); }
    const TXmlDoc& Peek(std::string_view path) const;
    const TXmlDoc& Peek(int position) const;

    TXmlDoc& ChildNamed(std::string_view name);

    /// A negative position counts from the end. One out of range appends an unnamed child.
    TXmlDoc& ChildByIndex(int position);

    /// Counts from 0 among the children of exactly that name. When there are fewer, appends one.
    TXmlDoc& NthChildNamed(int n, std::string_view name);

    TXmlDoc& AddChild(std::string name = {});
    TXmlDoc& AddChild(std::unique_ptr<TXmlDoc> child);
    TXmlDoc& AddCopy(const TXmlDoc& source);

    /// A position out of range appends.
    TXmlDoc& InsertChild(int position, std::string name);

    bool HasChild(std::string_view name) const { return TryFindChild(name) != nullptr; }
    TXmlDoc* TryFindChild(std::string_view name);
    const TXmlDoc* TryFindChild(std::string_view name) const;

    /// In a subtree, a node's own children are asked before theirs.
    TXmlDoc* FindNamed(std::string_view name, TDepth depth = TDepth::Children);
    const TXmlDoc* FindNamed(std::string_view name, TDepth depth = TDepth::Children) const;

    /// The first node, in document order, that has this attribute with exactly this text.
    TXmlDoc* FindByAttribute(std::string_view name, std::string_view value, TDepth depth = TDepth::Children);
    const TXmlDoc* FindByAttribute(std::string_view name, std::string_view value,
                                   TDepth depth = TDepth::Children) const;
    bool TryFindByAttribute(std::string_view name, std::string_view value, TDepth depth, TXmlDoc*& found);

    /// Sorts, ignoring case, by the names, or by the text at a key path: "Subject\CN", ".Name" for an attribute of the
    /// children, "Subject.Code" for both. What is missing on that path is created.
    void SortChildren(TDepth depth, std::string_view keyPath);

    /// Raises std::out_of_range unless both are children of this node.
    void ExchangeChildren(const TXmlDoc& a, const TXmlDoc& b);

    /// Deletes the node at a path, unless that is this node.
    void DeleteChild(std::string_view path);

    /// Deletes a direct child; anything else is left alone.
    void DeleteNode(const TXmlDoc* child);

    void DeleteChildren();

    // The text form (docs/formats.md)

    std::string SaveToString() const;
    std::string SaveChildrenToString() const;

    /// Becomes the first element of the text. A read error is shown in a message box; what was read before it stays.
    void LoadFromString(std::string_view text);

    /// As `LoadFromString` for a text that the user did not choose: a read error only answers false.
    bool TryLoadFromString(std::string_view text);

    /// Replaces the children by the elements of the text. Read errors are ignored.
    void LoadChildrenFromString(std::string_view text);

    bool LoadFromFile(const std::string& fileName);

    /// Replaces the file in one step; on failure the old one stays whole.
    bool SaveToFile(const std::string& fileName) const;

    /// `EncodeByEncType`, where an empty name means "xml" and a text that does not decode is empty.
    static std::string TranscodeText(std::string_view text, TDirection direction, std::string_view encType);

    // DER, as hexadecimal, through the signature engine's hooks

    /// Empty when the tree does not convert.
    std::string SaveToDer(bool childrenOnly = false) const;

    /// Reads the first element into this node, which is expected to be empty.
    void LoadFromDer(std::string_view der);

private:
    using TNodeList = std::vector<std::unique_ptr<TXmlDoc>>;

    static const TXmlDoc& OrEmpty(const TXmlDoc* node);
    const TXmlDoc* ChildAt(int position) const;
    const TXmlDoc* NthNamesake(int n, std::string_view name) const;
    TNodeList::iterator PositionOf(const TXmlDoc* child);
    TXmlDoc& InsertNode(TNodeList::iterator position, std::unique_ptr<TXmlDoc> child);
    TNameIndex& Index() const;
    void SortOwnChildren(std::string_view keyPath);

    // A revocation list has a million nodes, so every member counts.
    std::string FName;
    std::string FText;
    TNodeList FAttributes;
    TNodeList FChildren;
    TXmlDoc* FParent = nullptr;
    void* FData = nullptr;
    mutable std::unique_ptr<TNameIndex> FIndex;  ///< see Index()
};

/// A new root that holds the DER tree of the hexadecimal text.
std::unique_ptr<TXmlDoc> NewXmlDocFromDer(std::string_view der);
