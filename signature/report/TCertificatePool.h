#pragma once

#include <list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "signature/report/TKnownCertificate.h"
#include "signature/report/TRevocationList.h"

/// The certificates and CRLs that one SignedData carries. No signature covers them: anybody may have added to them, so
/// a name only proposes candidates, and a signature decides.
///
/// A pool is searched before the one that lies around it: a timestamp token's before the file's, and the file's before
/// the caller's extras. Nested pools hold equal certificates as one object.
class TCertificatePool {
public:
    /// The children of the two nodes are the DER trees. They must outlive the outermost pool.
    TCertificatePool(const TXmlDoc& certificates, const TXmlDoc& crls, TCertificatePool* outer);

    /// A signer's certificate, from this pool alone; null when it is not there.
    const TKnownCertificate* FindByHash(std::string_view sha1) const;
    const TKnownCertificate* FindByIssuerAndSerialNumber(const TXmlDoc& signerIdentifier) const;

    /// Among those with the issuer's name, one whose key signed the certificate, a root before any other, or else the
    /// first. Null when none has that name.
    const TKnownCertificate* FindIssuerCertificate(const TKnownCertificate& certificate);

    /// Among those with the issuer's name, the newest that it signed and that covers the certificate, or else one that
    /// it did not sign. Null when there is neither.
    const TRevocationList* FindIssuerCrl(const TKnownCertificate& issuer, const TKnownCertificate& certificate);

private:
    template <class T>
    struct TMatch {
        const T* Item = nullptr;
        bool Fits = false;
    };

    template <class T>
    using TByName = std::map<std::string_view, std::vector<const T*>>;

    void AddCertificate(const TXmlDoc& tree);
    void AddCrls(const TXmlDoc& crls);
    TMatch<TKnownCertificate> MatchIssuer(const TKnownCertificate& certificate);
    TMatch<TKnownCertificate> ChooseIssuer(const TKnownCertificate& certificate);
    TMatch<TRevocationList> MatchCrl(const TKnownCertificate& issuer, const TKnownCertificate& certificate);

    template <class T, class TFits>
    TMatch<T> Choose(const TByName<T>& candidates, std::string_view name, TFits fits);

    TCertificatePool* FOuter;
    TCertificatePool& FOutermost;

    // Used in the outermost pool alone.
    std::map<std::string, TKnownCertificate> FKnownByDer;
    int FMisses = 0;

    std::map<std::string_view, const TKnownCertificate*> FByHash;
    std::map<std::pair<std::string_view, TSerialNumber>, const TKnownCertificate*> FByIssuerAndSerialNumber;
    TByName<TKnownCertificate> FBySubject;
    TByName<TKnownCertificate> FSelfIssuedBySubject;
    std::list<TRevocationList> FCrls;
    TByName<TRevocationList> FCrlsByIssuer;  ///< the newest first

    std::map<const TKnownCertificate*, TMatch<TKnownCertificate>> FIssuerMatches;
    std::map<std::pair<const TKnownCertificate*, const TKnownCertificate*>, TMatch<TRevocationList>> FCrlMatches;
};
