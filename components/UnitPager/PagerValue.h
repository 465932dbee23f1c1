#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/UnitXmlDoc/TXmlDoc.h"

// The pager's value (docs/formats.md): "xml:/" and the text of the page document "PagerData", Version 2. Older values
// are a comma text of page contents, or a document of another version whose children hold them.

struct TPagerValue {
    std::unique_ptr<TXmlDoc> Document;        ///< always there, with "Pages"
    std::optional<std::string> Presentation;  ///< the decoded "acm1" stream
    std::optional<int> ThumbPos;              ///< 0 None to 3 Client, when the value names one
};

/// Reads any form of the value. What cannot be read is left out: a document that breaks off keeps what was read.
TPagerValue ReadPagerValue(const std::string& text);

/// Puts "ThumbViewer" and "Presentation" anew at the end of the document, and writes it.
std::string WritePagerValue(TXmlDoc& document, int thumbPos, const std::optional<std::string>& presentation);

/// The events of a presentation.
std::string PagerGoEvent(int index);
inline constexpr const char* PagerReloadEvent = "<Reload/>";
inline constexpr const char* PagerStopEvent = "<Stop/>";
