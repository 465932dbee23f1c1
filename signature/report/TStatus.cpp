#include "signature/report/TStatus.h"

std::string_view StatusWord(TStatus status) {
    using enum TStatus;
    switch (status) {
    case OK: return "OK";
    case Failed: return "Failed";
    case Unknown: return "Unknown";
    case None: return "None";
    case CmsStructureFailed: return "CmsStructureFailed";
    case CmsSignedDataStructureFailed: return "CmsSignedDataStructureFailed";
    case CmsSignerInfoStructureFailed: return "CmsSignerInfoStructureFailed";
    case CmsSignerInfoAttributeStructureFailed: return "CmsSignerInfoAttributeStructureFailed";
    case CmdSignedDataContentMissing: return "CmdSignedDataContentMissing";
    case SigningAlgorithmUnrecognized: return "SigningAlgorithmUnrecognized";
    case HashAlgorithmUnrecognized: return "HashAlgorithmUnrecognized";
    case SigningCertificateNotFound: return "SigningCertificateNotFound";
    case SigningCertificateStructureUnrecognized: return "SigningCertificateStructureUnrecognized";
    case SignatureCheckConstraint: return "SignatureCheckConstraint";
    case SignatureUnrecognized: return "SignatureUnrecognized";
    case CryptError: return "CryptError";
    case TimestampCheckConstraint: return "TimestampCheckConstraint";
    case IssuerNotFound: return "IssuerNotFound";
    case IncompleteCertificateChain: return "IncompleteCertificateChain";
    case CertificateSignatureCheckFailed: return "CertificateSignatureCheckFailed";
    case StructureUnrecognized: return "StructureUnrecognized";
    case IssuerStructureUnrecognized: return "IssuerStructureUnrecognized";
    case SignatureAlgorithmNotMatch: return "SignatureAlgorithmNotMatch";
    case SignatureAlgorithmUnrecognized: return "SignatureAlgorithmUnrecognized";
    case RevocationListNotFound: return "RevocationListNotFound";
    case RevocationListInvalid: return "RevocationListInvalid";
    case RevocationListUnknown: return "RevocationListUnknown";
    case Revocated: return "Revocated";
    case OldCRL: return "OldCRL";
    case OldCRL2: return "OldCRL2";
    case CertificateRevocationConstraint: return "CertificateRevocationConstraint";
    case CertificateRevocationOldCRL: return "CertificateRevocationOldCRL";
    case CertificateExpirationConstraint: return "CertificateExpirationConstraint";
    case Expired: return "Expired";
    case Invalid: return "Invalid";
    case MissingUsageKeyEncipherment: return "MissingUsageKeyEncipherment";
    case MissingUsageNonRepudiation: return "MissingUsageNonRepudiation";
    case MissingUsageDigitalSignature: return "MissingUsageDigitalSignature";
    case MissingUsageExtendedTimeStamping: return "MissingUsageExtendedTimeStamping";
    case MissingUsageCAFlag: return "MissingUsageCAFlag";
    case InvalidPathLength: return "InvalidPathLength";
    case MissingUsageKeyCertSign: return "MissingUsageKeyCertSign";
    case MissingUsageCRLSign: return "MissingUsageCRLSign";
    }
    return "Unknown";
}
