#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "signature/UnitOID.h"

class TXmlDoc;

/// The content of a signed file, seen in place in the DER tree of its ContentInfo.
///
/// Verification digests exactly this, so whatever shows, extracts or co-signs the content must take it from here too.
/// It is the one OCTET STRING in the [0] of the encapsulated content, its pieces joined when it is constructed.
/// Anything else in that place, such as a second string, is no content at all.
class TSignedContent {
public:
    explicit TSignedContent(const TXmlDoc& contentInfo);

    /// The identifier of the content's type.
    std::string_view Type() const { return FType; }

    /// Whether an `OID` node names that type. Octets are compared, because arcs too large to be shown can read alike.
    bool HasType(const TXmlDoc& oid) const;

    /// In octets; 0 for a detached signature.
    std::int64_t Size() const { return FSize; }

    /// The content as a DER tree holds it: hexadecimal when `IsBinary`, else the text itself.
    std::string Value() const;
    bool IsBinary() const { return FBinary; }

    std::string Bytes() const;

    /// Made once for each kind. Empty when there is no content, or hashing fails.
    const std::string& Digest(TDigestKind kind) const;

private:
    bool CollectPieces(const TXmlDoc& octetString);

    std::string_view FType;
    std::string FTypeOctets;
    std::vector<std::string_view> FPieces;
    bool FBinary = true;
    std::int64_t FSize = 0;
    mutable std::map<TDigestKind, std::string> FDigests;
};

/// Puts content into a signed file in place of any that it has, as for verifying a detached signature. False, with
/// nothing changed, when the tree has no place for content.
bool SetSignedDataContent(TXmlDoc& contentInfo, std::string value, bool binary);
