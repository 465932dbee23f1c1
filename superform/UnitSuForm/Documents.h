#pragma once

#include <string>
#include <string_view>

class TXmlDoc;

// What the panel and its macros do to documents, apart from any widget.

/// What the work of a form costs in the budget of a TRunStep, where a plain script command costs 1.
struct TRunCost {
    static constexpr int Form = 30;
    static constexpr int OutsideCall = 100;
    static constexpr int Interruption = 1000;  ///< a message, a signature or an opened address
};

/// As `TXmlDoc::LoadFromString`, at the expense of the running step.
void LoadDocument(TXmlDoc& document, std::string_view text);

/// The node at a path that a document names; none when that path is empty or malformed. Only the first creates it.
TXmlDoc* NodeAt(TXmlDoc& root, std::string_view path);
const TXmlDoc* PeekNodeAt(const TXmlDoc& root, std::string_view path);

/// The key of the form that the document names for a class, such as "Guide".
const std::string& FormKeyOfClass(const TXmlDoc& document, std::string_view className);

/// Fills "Macros\Header" anew from the records, by the rules of their forms, if it asks for that.
void BuildAutoHeader(TXmlDoc& document);
