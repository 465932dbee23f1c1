#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "signature/UnitAsn1/TDerCursor.h"

class TXmlDoc;

// What the reader and the writer agree on: the kinds of node, and how each holds the content of its element.

inline constexpr std::uint8_t OctetStringTag = 0x04;
inline constexpr std::uint8_t SequenceTag = 0x30;
inline constexpr std::uint8_t SetTag = 0x31;
inline constexpr std::uint8_t ContextTag = 0xA0;

enum class TValueForm {
    Null,
    Boolean,
    Integer,
    Bits,
    Octets,  ///< read as hexadecimal
    Text,    ///< read as text
    Oid,
    UtcTime,
    GeneralizedTime,
    Raw,  ///< hexadecimal without the mark `Binary`
};

struct TKind {
    std::string_view Name;
    std::uint8_t Tag;
    TValueForm Form;
};

/// The kind that a primitive element is read as.
TKind KindOfElement(std::uint8_t tag, TDerCursor content);

/// The name of a constructed element: its tag in decimal, unless that has a kind of its own.
std::string NameOfConstructed(std::uint8_t tag);

/// The kind that a node is written as; none for a name or `Tag` that has none.
std::optional<TKind> KindOfNode(const TXmlDoc& node);

/// Sets the attributes of a node from the content of a primitive element.
void ReadValue(TXmlDoc& node, const TKind& kind, TDerCursor content);

/// Content octets, as hexadecimal. They come in two runs, so that a large `Value` need not be copied.
struct TContent {
    std::string Computed;
    std::string_view Verbatim;  ///< points into the node

    bool operator==(const TContent&) const = default;
};

/// The DER content for the attributes of a node.
TContent EncodeValue(const TXmlDoc& node, TValueForm form);

/// True when the value that `ReadValue` gave a node encodes as the content that it came from.
bool EncodesBackTo(const TXmlDoc& node, TValueForm form, TDerCursor content);

// Attributes that the reader adds to the rare node whose DER would differ from the octets that were read.

/// The tag and the content. It counts while the node has the value that they read as.
inline constexpr std::string_view ReadContentAttribute = "ReadContent";

/// The length octets, and what followed the last child. They count while the rest has `ReadSize` octets.
inline constexpr std::string_view ReadLengthAttribute = "ReadLength";
inline constexpr std::string_view ReadTailAttribute = "ReadTail";
inline constexpr std::string_view ReadSizeAttribute = "ReadSize";

/// The element is not even BER.
inline constexpr std::string_view DamagedAttribute = "Damaged";
