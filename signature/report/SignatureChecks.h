#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "signature/UnitAsn1/Templates.h"
#include "signature/report/TStatus.h"

class TXmlDoc;

/// Whether the issuer's key made the signature on a certificate or CRL, all given as DER trees: `OK`, or why not.
/// Names, dates and usages play no part.
TStatus VerifyCertificateSignature(const TXmlDoc& certificate, const TXmlDoc& issuer);
TStatus VerifyCrlSignature(const TXmlDoc& crl, const TXmlDoc& issuer);

/// The certificate's RSAPublicKey as base64; none when the certificate has a shape that we do not know.
std::optional<std::string> PublicKeyText(const TXmlDoc& certificate);

/// Checks a PKCS#1 v1.5 signature: `OK`, `Failed`, or why the key could not be applied. The whole block is rebuilt and
/// compared, never parsed, so no forgery can hide in its padding (RFC 8017, 8.2.2). Signature and digest are
/// hexadecimal.
TStatus CheckRsaSignature(std::string_view signature, std::string_view keyText, std::string_view digest,
                          std::string_view digestOid);

/// The block that such a signature holds, as hexadecimal: empty when the key is too short for it, and without a key
/// text the DigestInfo alone.
std::string BuildPkcs1Block(std::string_view keyText, std::string_view digest, std::string_view digestOid);

/// A certificate or CRL as something that was signed. It is digested once, and checked once against each key.
class TSignedObject {
public:
    /// The shape is `Certificate` or `Crl`. The tree must outlive the object.
    TSignedObject(const TXmlDoc& tree, TTemplate shape) : FTree(tree), FShape(shape) {}

    /// Takes the issuer's `PublicKeyText`.
    TStatus VerifySignedObject(const std::optional<std::string>& issuerKey) const;

private:
    TStatus Verify(const std::optional<std::string>& issuerKey) const;

    const TXmlDoc& FTree;
    TTemplate FShape;
    mutable std::optional<bool> FRecognized;
    mutable std::optional<std::string> FDigest;
    mutable std::map<std::optional<std::string>, TStatus> FVerdicts;
};
