#pragma once

#include <string_view>

/// The outcome of a check. The report spells each as its word: see docs/formats.md.
enum class TStatus {
    OK,
    Failed,
    Unknown,
    None,

    // The SignedData and its signers
    CmsStructureFailed,
    CmsSignedDataStructureFailed,
    CmsSignerInfoStructureFailed,
    CmsSignerInfoAttributeStructureFailed,
    CmdSignedDataContentMissing,
    SigningAlgorithmUnrecognized,
    HashAlgorithmUnrecognized,
    SigningCertificateNotFound,
    SigningCertificateStructureUnrecognized,
    SignatureCheckConstraint,
    SignatureUnrecognized,
    CryptError,
    TimestampCheckConstraint,

    // Signatures on certificates and revocation lists
    IssuerNotFound,
    IncompleteCertificateChain,
    CertificateSignatureCheckFailed,
    StructureUnrecognized,
    IssuerStructureUnrecognized,
    SignatureAlgorithmNotMatch,
    SignatureAlgorithmUnrecognized,

    // Revocation
    RevocationListNotFound,
    RevocationListInvalid,
    RevocationListUnknown,
    Revocated,
    OldCRL,
    OldCRL2,
    CertificateRevocationConstraint,
    CertificateRevocationOldCRL,

    // Validity
    CertificateExpirationConstraint,
    Expired,
    Invalid,

    // Key usage and basic constraints
    MissingUsageKeyEncipherment,
    MissingUsageNonRepudiation,
    MissingUsageDigitalSignature,
    MissingUsageExtendedTimeStamping,
    MissingUsageCAFlag,
    InvalidPathLength,
    MissingUsageKeyCertSign,
    MissingUsageCRLSign,
};

std::string_view StatusWord(TStatus status);
