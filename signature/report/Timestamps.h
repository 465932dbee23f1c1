#pragma once

#include <string_view>

class TSignerReport;
class TXmlDoc;

/// Verifies a token into a `Timestamp` node, and passes its moment and its problems on to the signer. The signature
/// value is hexadecimal.
void CheckTimestamp(const TXmlDoc& token, std::string_view signature, TSignerReport& signer, TXmlDoc& timestamp);

/// By a token's report: whether it is intact, tells a moment, and stamps this very signature. Its chain plays no part.
bool TokenCounts(const TXmlDoc& tokenReport, std::string_view signature);
