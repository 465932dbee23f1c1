#pragma once

#include <stdexcept>
#include <vector>

class TGenericParser;
class TXmlDoc;

// The text form of a document, which looks like XML but is not: see docs/formats.md.

class EXmlReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// No honest document nests deeper. Code that recurses over a document that was read may rely on it.
inline constexpr int MaxDocumentDepth = 500;

enum class TExtent { Element, ChildrenOnly };

/// Replaces the node, or only its children, by what the scanner reads. Raises EXmlReadError; what was read stays.
void ReadNode(TXmlDoc& node, TGenericParser& scanner, TExtent extent);

/// Reads an element as `ReadNode` does. That a text breaks off is no error, so this one also tells which elements it
/// has begun and not finished, also when it raises. The pointers serve only for comparing. More than `maxNodes`
/// elements and attributes are an error.
void ReadElement(TXmlDoc& node, TGenericParser& scanner, std::vector<const TXmlDoc*>& unfinished, std::size_t maxNodes);

/// Runs both passes of the scanner's writing protocol.
void WriteNode(const TXmlDoc& node, TGenericParser& scanner, TExtent extent);
