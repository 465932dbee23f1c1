#include "signature/report/Chains.h"

#include <algorithm>

#include "signature/report/TSignedDataReport.h"
#include "signature/report/TSignerReport.h"
#include "signature/report/Values.h"

namespace {

/// Real chains have a handful of certificates. Without a bound, every signer of a file could walk all that it holds.
constexpr std::size_t MaxChainLength = 16;

/// Follows the path length constraints up a chain.
class TPathLength {
public:
    explicit TPathLength(const TCertificateUsage& signer)
        : FCounter(signer.IsCA ? signer.PathLength.value_or(0) : -1) {}

    /// Steps to the next issuer, and answers whether it allows what lies below it.
    bool Allows(const TKnownCertificate& issuer) {
        const std::int64_t limit = issuer.Usage.PathLength.value_or(0);
        const bool tooMany = issuer.Usage.PathLength && FAuthorities > limit;  // RFC 5280, 6.1.4 (l) and (m)
        // A stated length above 0 must also exceed what the certificates below claim for themselves.
        const bool tooGenerous = limit > 0 && FCounter >= limit;
        FAuthorities += issuer.IsSelfIssued ? 0 : 1;
        FCounter = limit > 0 ? limit : FCounter + 1;
        return !tooMany && !tooGenerous;
    }

private:
    std::int64_t FAuthorities = 0;  ///< those between the signer and the next issuer
    std::int64_t FCounter;          ///< the last length stated, plus one for each issuer since
};

class TChainWalk {
public:
    TChainWalk(const TKnownCertificate& start, TSignerReport& signer)
        : FStart(start), FSigner(signer), FPool(signer.Report().Pool()), FPathLength(start.Usage) {}

    void Run();

private:
    const TKnownCertificate* CheckLink(const TKnownCertificate& certificate);
    TStatus CheckSignature(const TKnownCertificate& certificate, const TKnownCertificate* issuer);
    TRevocationVerdict CheckRevocation(const TKnownCertificate& certificate, const TKnownCertificate* issuer);
    TRevocationVerdict JudgeAtSigningMoment(TRevocationVerdict revocation);
    TRevocationVerdict WithoutList(TStatus reason);
    void CheckAsSigner();
    void CheckAsIssuer(const TKnownCertificate& issuer);
    void FailFor(const std::vector<TStatus>& lacks);

    const TKnownCertificate& FStart;
    TSignerReport& FSigner;
    TCertificatePool& FPool;
    TPathLength FPathLength;
};

void TChainWalk::Run() {
    std::vector<const TKnownCertificate*> visited{&FStart};
    const TKnownCertificate* issuer = CheckLink(FStart);
    CheckAsSigner();
    while (issuer && issuer != visited.back()) {
        // Issuers that only vouch for each other would pass without a root, and so without one to mark as untrusted.
        if (visited.size() == MaxChainLength || std::ranges::find(visited, issuer) != visited.end()) {
            FSigner.SetChainFailure(TStatus::IncompleteCertificateChain);
            return;
        }
        const TKnownCertificate& current = *visited.emplace_back(issuer);
        issuer = CheckLink(current);
        CheckAsIssuer(current);
    }
}

/// Checks what the certificate's issuer says about it, enters it, and answers that issuer.
const TKnownCertificate* TChainWalk::CheckLink(const TKnownCertificate& certificate) {
    const TKnownCertificate* issuer = FPool.FindIssuerCertificate(certificate);
    const TStatus signature = CheckSignature(certificate, issuer);
    const TRevocationVerdict revocation = CheckRevocation(certificate, issuer);
    const TXmlDoc& entry = FSigner.Report().Entries().CertificateReport(certificate, signature, revocation);
    Append(FSigner.Node().Item("Chain"), entry.Name());
    return issuer;
}

/// RFC 5280, 6.1.3 (a)(1).
TStatus TChainWalk::CheckSignature(const TKnownCertificate& certificate, const TKnownCertificate* issuer) {
    if (!issuer) {
        FSigner.SetChainFailure(TStatus::IncompleteCertificateChain);
        return TStatus::IssuerNotFound;
    }
    const TStatus status = certificate.VerifyWith(*issuer);
    if (status != TStatus::OK) {
        FSigner.SetChainFailure(TStatus::CertificateSignatureCheckFailed);
    }
    return status;
}

/// RFC 5280, 6.1.3 (a)(3).
TRevocationVerdict TChainWalk::CheckRevocation(const TKnownCertificate& certificate, const TKnownCertificate* issuer) {
    if (!issuer) {
        return WithoutList(TStatus::RevocationListUnknown);
    }
    const TRevocationList* crl = FPool.FindIssuerCrl(*issuer, certificate);
    if (!crl) {
        return WithoutList(TStatus::RevocationListNotFound);
    }
    if (!crl->IsSignedBy(*issuer)) {
        return WithoutList(TStatus::RevocationListInvalid);
    }
    return JudgeAtSigningMoment(crl->CheckRevocation(certificate));
}

/// A revocation leaves earlier signatures good. Only a list that was issued after a signature can vouch for it, but one
/// of any age can condemn it.
TRevocationVerdict TChainWalk::JudgeAtSigningMoment(TRevocationVerdict revocation) {
    if (revocation.Status == TStatus::Revocated) {
        if (FSigner.SignedAtOrAfter(revocation.Moment)) {
            FSigner.SetChainFailure(TStatus::CertificateRevocationConstraint);
        }
        return revocation;
    }
    const bool lapsed = !revocation.NextUpdate.empty() && FSigner.SignedAtOrAfter(revocation.NextUpdate);
    if (lapsed || FSigner.SignedAtOrAfter(revocation.ThisUpdate)) {
        FSigner.SetChainFailure(TStatus::CertificateRevocationOldCRL);
        revocation.Status = lapsed ? TStatus::OldCRL2 : TStatus::OldCRL;
    }
    return revocation;
}

TRevocationVerdict TChainWalk::WithoutList(TStatus reason) {
    FSigner.SetChainFailure(reason);
    return {.Status = reason};
}

void TChainWalk::CheckAsSigner() {
    // RFC 5280, 6.1.3 (a)(2)
    const TXmlDoc& validity = FStart.Fields.Validity;
    if (!FSigner.SignedAtOrAfter(MomentOf(validity.Peek(0))) || FSigner.SignedAtOrAfter(MomentOf(validity.Peek(1)))) {
        FSigner.SetChainFailure(TStatus::CertificateExpirationConstraint);
    }
    FailFor(FSigner.Report().TstInfo() ? FStart.Usage.LacksAsTimestampAuthority() : FStart.Usage.LacksAsSigner());
}

void TChainWalk::CheckAsIssuer(const TKnownCertificate& issuer) {
    if (!issuer.Usage.IsCriticalCA) {  // RFC 5280, 4.2.1.9 and 6.1.4 (k)
        FSigner.SetChainFailure(TStatus::MissingUsageCAFlag);
    }
    if (!FPathLength.Allows(issuer)) {
        FSigner.SetChainFailure(TStatus::InvalidPathLength);
    }
    FailFor(issuer.Usage.LacksAsIssuer());
}

void TChainWalk::FailFor(const std::vector<TStatus>& lacks) {
    for (const TStatus lack : lacks) {
        FSigner.SetChainFailure(lack);
    }
}

}  // namespace

void ValidateChain(const TKnownCertificate* certificate, TSignerReport& signer) {
    signer.SetVerdict(TCheck::ChainValidation, TStatus::OK);
    if (certificate) {
        TChainWalk(*certificate, signer).Run();
    } else {
        signer.SetChainFailure(TStatus::SigningCertificateNotFound);
    }
}
