#pragma once

#include <string_view>

class TXmlDoc;

/// Writes the DER tree of a TSTInfo (RFC 3161, 2.4.2) into a report's `TST` node.
void DecodeTstInfo(const TXmlDoc& tstInfo, TXmlDoc& target);

/// True when that node's message imprint is the digest of the hexadecimal signature value (RFC 3161, appendix A).
bool StampsSignature(const TXmlDoc& decoded, std::string_view signature);
