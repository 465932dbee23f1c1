#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class TXmlDoc;

// All ASN.1 is handled as a DER tree: a document whose node names are ASN.1 kinds and whose attributes hold the values
// (docs/formats.md). DER itself travels as hexadecimal.
//
// A node that was read and not changed is written as the very octets that it was read from, DER or not, because
// somebody may have signed them. This also holds for its copies.

/// The reader looks no deeper. What lies below stays unread, and is written back as it was.
inline constexpr int MaxDerDepth = 128;

/// None when the tree holds a node of no known kind. A `SIGNEDDATA` node is a signing request: converting it signs.
std::optional<std::string> TreeToDer(const TXmlDoc& tree);

/// As `TreeToDer`, but empty in place of none, as for a field that is missing.
std::string DerOf(const TXmlDoc& tree);

/// Reads the first element of any text into an empty node, and removes it from the text. Answers the number of elements
/// in the tree; 0 when the text has fewer than two octets. Hexadecimal values come out in upper case.
std::int64_t DerToTree(TXmlDoc& node, std::string_view& der);

/// A new tree of the first element; nameless when there is none.
std::unique_ptr<TXmlDoc> ReadDer(std::string_view der);

/// The same for the octets themselves, such as those of a file.
std::unique_ptr<TXmlDoc> ReadDerBytes(std::string_view bytes);

/// False when an element of the tree was cut short, held stray octets, or was left unread. Its octets would run into
/// whatever is written behind it. Also false when it would be too deep to read once placed below that many levels.
bool IsIntact(const TXmlDoc& tree, int levelsAbove = 0);

/// Adds an empty child to the target for each bit of a BIT STRING element that is set and has a name. Bit 0 is the
/// highest of the first octet.
void BitStringToFlags(std::string_view der, TXmlDoc& target, std::span<const std::string_view> names);
