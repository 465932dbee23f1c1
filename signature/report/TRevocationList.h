#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "signature/report/TKnownCertificate.h"

/// What a CRL says about one certificate. The moments are date-time texts in the CRL's tree, or empty.
struct TRevocationVerdict {
    TStatus Status = TStatus::OK;
    std::string_view Moment;  ///< of the revocation
    std::string_view ThisUpdate;
    std::string_view NextUpdate;
};

/// A CRL, prepared for many lookups. It points into the tree, which may have any shape.
class TRevocationList {
public:
    explicit TRevocationList(const TXmlDoc& tree);

    /// As DER.
    const std::string& IssuerName() const { return FIssuerName; }

    bool IsNewerThan(const TRevocationList& other) const { return FIssuedUtc > other.FIssuedUtc; }
    bool IsSignedBy(const TKnownCertificate& issuer) const;

    /// Whether this list would name the certificate if it were revoked. An issuer also signs lists of changes, and
    /// lists for a part of its certificates; anybody can put such a one into a file, where its silence must prove
    /// nothing.
    bool Covers(const TKnownCertificate& certificate) const;

    /// `OK` or `Revocated`.
    TRevocationVerdict CheckRevocation(const TKnownCertificate& certificate) const;

private:
    struct TEntry {
        TSerialNumber SerialNumber;
        const TXmlDoc* Node;
    };

    void ReadScope(const TXmlDoc& issuingDistributionPoint);
    const std::vector<TEntry>& SortedEntries() const;

    TCrlFields FFields;
    TSignedObject FSigned;
    std::string FIssuerName;
    std::string FIssuedUtc;
    bool FCoversUsers = true;
    bool FCoversAuthorities = true;
    std::set<std::string> FDistributionPoints;
    mutable std::optional<std::vector<TEntry>> FEntries;
};
