#pragma once

#include <string_view>

#include "signature/UnitAsn1/Nodes.h"

/// What the signed attributes say beyond the request itself. The digests are hexadecimal.
struct TSignedFacts {
    std::string_view ContentType;
    std::string_view ContentDigest;
    std::string_view CertificateDigest;  ///< SHA-1; empty when it could not be made
};

/// The `SET` of signed attributes that a request asks for, in DER order. Null when the request is malformed.
TDerNode BuildSignedAttributes(const TXmlDoc& request, const TSignedFacts& facts);
