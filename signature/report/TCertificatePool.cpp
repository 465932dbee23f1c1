#include "signature/report/TCertificatePool.h"

#include "signature/report/Values.h"

namespace {

/// A file full of namesakes would have each certificate tried against all the others. After this many candidates of one
/// report did not fit, only the first of a name is tried.
constexpr int MaxMisses = 4096;

template <class TMap, class TKey>
typename TMap::mapped_type FindOrNull(const TMap& map, const TKey& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

/// A root is its own issuer only for form's sake, so any list of its key will do for it.
bool Serves(const TRevocationList& crl, const TKnownCertificate& issuer, const TKnownCertificate& certificate) {
    return (&issuer == &certificate || crl.Covers(certificate)) && crl.IsSignedBy(issuer);
}

}  // namespace

TCertificatePool::TCertificatePool(const TXmlDoc& certificates, const TXmlDoc& crls, TCertificatePool* outer)
    : FOuter(outer), FOutermost(outer ? outer->FOutermost : *this) {
    for (const TXmlDoc& certificate : certificates.Children()) {
        AddCertificate(certificate);
    }
    AddCrls(crls);
}

void TCertificatePool::AddCertificate(const TXmlDoc& tree) {
    const std::string der = DerOf(tree);
    const TKnownCertificate& certificate = FOutermost.FKnownByDer.try_emplace(der, tree, der).first->second;
    FByHash.try_emplace(certificate.Hash, &certificate);
    FByIssuerAndSerialNumber.try_emplace({certificate.IssuerName, certificate.SerialNumber}, &certificate);
    FBySubject[certificate.SubjectName].push_back(&certificate);
    if (certificate.IsSelfIssued) {
        FSelfIssuedBySubject[certificate.SubjectName].push_back(&certificate);
    }
}

void TCertificatePool::AddCrls(const TXmlDoc& crls) {
    for (const TXmlDoc& crl : crls.Children()) {
        FCrls.emplace_back(crl);
    }
    FCrls.sort([](const TRevocationList& a, const TRevocationList& b) { return a.IsNewerThan(b); });
    for (const TRevocationList& crl : FCrls) {
        FCrlsByIssuer[crl.IssuerName()].push_back(&crl);
    }
}

const TKnownCertificate* TCertificatePool::FindByHash(std::string_view sha1) const {
    return FindOrNull(FByHash, sha1);
}

const TKnownCertificate* TCertificatePool::FindByIssuerAndSerialNumber(const TXmlDoc& signerIdentifier) const {
    const std::string issuer = DerOf(signerIdentifier.Peek(0));
    return FindOrNull(FByIssuerAndSerialNumber,
                      std::pair(std::string_view(issuer), TSerialNumber(signerIdentifier.Peek(1))));
}

const TKnownCertificate* TCertificatePool::FindIssuerCertificate(const TKnownCertificate& certificate) {
    return certificate.IsSelfSigned() ? &certificate : MatchIssuer(certificate).Item;
}

const TRevocationList* TCertificatePool::FindIssuerCrl(const TKnownCertificate& issuer,
                                                       const TKnownCertificate& certificate) {
    const auto [crl, fits] = MatchCrl(issuer, certificate);
    return crl && (fits || !crl->IsSignedBy(issuer)) ? crl : nullptr;
}

auto TCertificatePool::MatchIssuer(const TKnownCertificate& certificate) -> TMatch<TKnownCertificate> {
    const auto [entry, isNew] = FIssuerMatches.try_emplace(&certificate);
    TMatch<TKnownCertificate>& match = entry->second;
    if (isNew) {
        match = ChooseIssuer(certificate);
        if (FOuter && !match.Fits) {
            const auto outer = FOuter->MatchIssuer(certificate);
            match = outer.Fits || !match.Item ? outer : match;
        }
    }
    return match;
}

/// A root's key may also stand in cross and link certificates (RFC 4210, 4.4), which lead away from it or in a circle.
auto TCertificatePool::ChooseIssuer(const TKnownCertificate& certificate) -> TMatch<TKnownCertificate> {
    const auto signedIt = [&](const TKnownCertificate& issuer) {
        return certificate.VerifyWith(issuer) == TStatus::OK;
    };
    const auto isItsRoot = [&](const TKnownCertificate& issuer) { return signedIt(issuer) && issuer.IsSelfSigned(); };
    const auto root = Choose(FSelfIssuedBySubject, certificate.IssuerName, isItsRoot);
    return root.Fits ? root : Choose(FBySubject, certificate.IssuerName, signedIt);
}

/// An older list inside a token must not hide a newer one that was added to the file.
auto TCertificatePool::MatchCrl(const TKnownCertificate& issuer, const TKnownCertificate& certificate)
    -> TMatch<TRevocationList> {
    const auto [entry, isNew] = FCrlMatches.try_emplace({&issuer, &certificate});
    TMatch<TRevocationList>& match = entry->second;
    if (isNew) {
        match = Choose(FCrlsByIssuer, issuer.SubjectName,
                       [&](const TRevocationList& crl) { return Serves(crl, issuer, certificate); });
        if (FOuter) {
            const auto outer = FOuter->MatchCrl(issuer, certificate);
            const bool better = outer.Fits ? !match.Fits || outer.Item->IsNewerThan(*match.Item) : !match.Item;
            match = better ? outer : match;
        }
    }
    return match;
}

/// The first candidate of that name that fits, or else the first.
template <class T, class TFits>
auto TCertificatePool::Choose(const TByName<T>& candidates, std::string_view name, TFits fits) -> TMatch<T> {
    const auto namesakes = candidates.find(name);
    if (namesakes == candidates.end()) {
        return {};
    }
    for (const T* candidate : namesakes->second) {
        if (fits(*candidate)) {
            return {candidate, true};
        }
        if (++FOutermost.FMisses > MaxMisses) {
            break;
        }
    }
    return {namesakes->second.front(), false};
}
