#pragma once

#include <optional>
#include <string_view>

#include "signature/UnitOID.h"

class TSignerReport;
class TXmlDoc;

/// Writes the signer's `SignedAttributes`, takes the signing time from them, and compares the content's type and its
/// digest, under the signer's own algorithm, with those that they name.
void ReadSignedAttributes(const TXmlDoc& attributes, std::optional<TDigestKind> digestKind, TSignerReport& signer);

/// Writes the signer's `UnsignedAttributes`, and checks each timestamp token against the hexadecimal signature value.
void ReadUnsignedAttributes(const TXmlDoc& attributes, std::string_view signature, TSignerReport& signer);
