#pragma once

#include <string_view>

class TResourceStringTable;
class TXmlDoc;

namespace verifier {

/// Turns the words of a report list into the captions, values and image names of a string table, such as "ReportList".
/// A line's text is looked up only where it is an identifier: a name that reads "TrustedRoot" stays just that.
void TranslateReportList(TXmlDoc& list, std::string_view tableName);
void TranslateReportNode(TXmlDoc& node, const TResourceStringTable& table);

}  // namespace verifier
