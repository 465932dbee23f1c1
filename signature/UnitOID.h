#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// Our own identifiers, in the arcs 1 and 2 under the enterprise number that RFC 5612 sets aside.
inline constexpr std::string_view OidSigningToolAttribute = "1.3.6.1.4.1.32473.1.1.1.2";
inline constexpr std::string_view OidSigningTool = "1.3.6.1.4.1.32473.1.1.1.4";
inline constexpr std::string_view OidReportAlgorithm = "1.3.6.1.4.1.32473.1.3.1.2.3.1";
inline constexpr std::string_view OidIcpZuvoRv1 = "1.3.6.1.4.1.32473.2.1.1.1";

// Content types
inline constexpr std::string_view OidData = "1.2.840.113549.1.7.1";
inline constexpr std::string_view OidSignedData = "1.2.840.113549.1.7.2";
inline constexpr std::string_view OidTstInfo = "1.2.840.113549.1.9.16.1.4";

// Attributes of a signer
inline constexpr std::string_view OidContentType = "1.2.840.113549.1.9.3";
inline constexpr std::string_view OidMessageDigest = "1.2.840.113549.1.9.4";
inline constexpr std::string_view OidSigningTime = "1.2.840.113549.1.9.5";
inline constexpr std::string_view OidSigningCertificate = "1.2.840.113549.1.9.16.2.12";
inline constexpr std::string_view OidTimestampToken = "1.2.840.113549.1.9.16.2.14";
inline constexpr std::string_view OidSignaturePolicy = "1.2.840.113549.1.9.16.2.15";
inline constexpr std::string_view OidCommitmentType = "1.2.840.113549.1.9.16.2.16";
inline constexpr std::string_view OidDocumentName = "1.3.6.1.4.1.311.88.2.1";
inline constexpr std::string_view OidDocumentDescription = "1.3.6.1.4.1.311.88.2.2";

// Extensions
inline constexpr std::string_view OidDeltaCrlIndicator = "2.5.29.27";
inline constexpr std::string_view OidIssuingDistributionPoint = "2.5.29.28";
inline constexpr std::string_view OidAuthorityKeyIdentifier = "2.5.29.35";

// Algorithms
inline constexpr std::string_view OidRsaEncryption = "1.2.840.113549.1.1.1";
inline constexpr std::string_view OidMd4 = "1.2.840.113549.2.4";
inline constexpr std::string_view OidMd5 = "1.2.840.113549.2.5";
inline constexpr std::string_view OidSha1 = "1.3.14.3.2.26";

enum class TDigestKind : std::uint8_t {
    Md5 = 0,
    Sha1 = 1,
    Md2 = 2,
    Md4 = 3,
    Sha224 = 4,
    Sha256 = 5,
    Sha384 = 6,
    Sha512 = 7,
    Ripemd160 = 8,
};

/// One identifier for each `TDigestKind`, in the order of the kinds.
using TOidTable = std::array<std::string_view, 9>;

inline constexpr TOidTable DigestOids{
    OidMd5,
    OidSha1,
    "1.2.840.113549.2.2",
    OidMd4,
    "2.16.840.1.101.3.4.2.4",
    "2.16.840.1.101.3.4.2.1",
    "2.16.840.1.101.3.4.2.2",
    "2.16.840.1.101.3.4.2.3",
    "1.3.36.3.2.1",
};

inline constexpr TOidTable RsaSignatureOids{
    "1.2.840.113549.1.1.4",  "1.2.840.113549.1.1.5",  "1.2.840.113549.1.1.2",
    "1.2.840.113549.1.1.3",  "1.2.840.113549.1.1.14", "1.2.840.113549.1.1.11",
    "1.2.840.113549.1.1.12", "1.2.840.113549.1.1.13", "1.3.36.3.3.1.2",
};

/// In the order of the bits of the KeyUsage extension (RFC 5280, 4.2.1.3).
inline constexpr std::array<std::string_view, 9> KeyUsageNames{
    "DigitalSignature", "NonRepudiation", "KeyEncipherment", "DataEncipherment", "KeyAgreement",
    "KeyCertSign",      "CRLSign",        "EncipherOnly",    "DecipherOnly",
};

constexpr std::string_view DigestOidOf(TDigestKind kind) {
    return DigestOids.at(static_cast<std::size_t>(kind));
}

/// The position of the identifier in one of the two tables, which is its digest kind.
std::optional<TDigestKind> FindOidIndex(std::string_view oid, const TOidTable& table);

/// The kind that a digest identifier or an RSA signature identifier names.
std::optional<TDigestKind> DigestKindFromOid(std::string_view oid);

/// The same: an identifier in neither table gives none, and the caller must not digest.
inline std::optional<TDigestKind> DigestKindOfOid(std::string_view oid) {
    return DigestKindFromOid(oid);
}

/// True for an identifier below the arc, which may end in a full stop. The arc is not under itself.
bool OidIsUnder(std::string_view oid, std::string_view arc);
