#pragma once

#include <compare>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/UnitXmlDoc/TXmlDoc.h"
#include "signature/UnitAsn1/Structures.h"
#include "signature/report/SignatureChecks.h"
#include "signature/report/TCertificateUsage.h"

/// A serial number as a DER tree holds it. The same digits can be a short decimal or a long hexadecimal number.
struct TSerialNumber {
    explicit TSerialNumber(const TXmlDoc& integer);

    std::size_t Hash;  ///< compared first, so that sorting a long CRL seldom has to reach into its tree
    bool IsHex;
    std::string_view Digits;

    auto operator<=>(const TSerialNumber&) const = default;
};

/// All that verification asks of a certificate, worked out once. It points into the tree, which may have any shape.
struct TKnownCertificate {
    TKnownCertificate(const TXmlDoc& tree, std::string_view der);

    /// `OK` when the issuer's key made this certificate's signature.
    TStatus VerifyWith(const TKnownCertificate& issuer) const { return Signed.VerifySignedObject(issuer.KeyText); }
    bool IsSelfSigned() const { return IsSelfIssued && VerifyWith(*this) == TStatus::OK; }

    TCertificateFields Fields;
    std::size_t Size;
    std::string Hash;         ///< SHA-1 of the DER
    std::string IssuerName;   ///< DER
    std::string SubjectName;  ///< DER
    bool IsSelfIssued;
    TSerialNumber SerialNumber;
    std::optional<std::string> KeyText;  ///< see `PublicKeyText`
    TSignedObject Signed;
    std::unique_ptr<const TXmlDoc> Extended;  ///< see `DecodeExtensions`
    TCertificateUsage Usage;
    std::set<std::string> DistributionPoints;  ///< the DER of each name under which its CRL is published
};

/// The DER of each name in the `distributionPoint` field of a DistributionPoint or an IssuingDistributionPoint.
std::set<std::string> DistributionPointNames(const TXmlDoc& point);
