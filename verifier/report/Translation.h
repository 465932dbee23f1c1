#pragma once

#include <string>
#include <string_view>

class TResourceStringTable;
class TXmlDoc;

namespace verifier {

/// Turns the words of a report list into the captions, values and image names of a string table, such as "ReportList".
/// A line's text is looked up only where it is an identifier: a name that reads "TrustedRoot" stays just that.
void TranslateReportList(TXmlDoc& list, std::string_view tableName);
void TranslateReportNode(TXmlDoc& node, const TResourceStringTable& table);

/// A text from a file as one line of UTF-8 that reads as what it is. Control characters become blanks, and those that
/// turn the direction of writing, by which "fdp.exe" can look like "exe.pdf", become U+FFFD.
std::string VisibleText(std::string_view text);

}  // namespace verifier
