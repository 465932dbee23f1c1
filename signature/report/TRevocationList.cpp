#include "signature/report/TRevocationList.h"

#include <algorithm>

#include "signature/UnitAsn1/Nodes.h"
#include "signature/UnitOID.h"
#include "signature/report/Extensions.h"
#include "signature/report/Values.h"

namespace {

// The tags of the fields of an IssuingDistributionPoint (RFC 5280, 5.2.5)
constexpr int OnlyUserCertificates = 0x81;
constexpr int OnlyCaCertificates = 0x82;
constexpr int OnlySomeReasons = 0x83;
constexpr int OnlyAttributeCertificates = 0x85;

bool HaveCommonName(const std::set<std::string>& a, const std::set<std::string>& b) {
    const auto& [few, many] = a.size() < b.size() ? std::tie(a, b) : std::tie(b, a);
    return std::ranges::any_of(few, [&many = many](const std::string& name) { return many.contains(name); });
}

}  // namespace

TRevocationList::TRevocationList(const TXmlDoc& tree)
    : FFields(tree),
      FSigned(tree, TTemplate::Crl),
      FIssuerName(DerOf(FFields.Issuer)),
      FIssuedUtc(TextToUtcText(MomentOf(FFields.ThisUpdate))) {
    if (ReadExtension(FFields.Extensions, OidDeltaCrlIndicator)) {
        FCoversUsers = FCoversAuthorities = false;  // RFC 5280, 5.2.4
    } else if (const auto point = ReadExtension(FFields.Extensions, OidIssuingDistributionPoint)) {
        ReadScope(*point);
    }
}

void TRevocationList::ReadScope(const TXmlDoc& issuingDistributionPoint) {
    const auto isSet = [&issuingDistributionPoint](int tag) {
        return DerValue(TaggedChild(issuingDistributionPoint, tag)).find_first_not_of('0') != std::string::npos;
    };
    const bool complete = !isSet(OnlySomeReasons) && !isSet(OnlyAttributeCertificates);
    FCoversUsers = complete && !isSet(OnlyCaCertificates);
    FCoversAuthorities = complete && !isSet(OnlyUserCertificates);
    FDistributionPoints = DistributionPointNames(issuingDistributionPoint);
}

bool TRevocationList::IsSignedBy(const TKnownCertificate& issuer) const {
    return FSigned.VerifySignedObject(issuer.KeyText) == TStatus::OK;
}

/// RFC 5280, 6.3.3 (b)(2).
bool TRevocationList::Covers(const TKnownCertificate& certificate) const {
    const bool samePoint = FDistributionPoints.empty() || certificate.DistributionPoints.empty() ||
                           HaveCommonName(FDistributionPoints, certificate.DistributionPoints);
    return samePoint && (certificate.Usage.IsCA ? FCoversAuthorities : FCoversUsers);
}

TRevocationVerdict TRevocationList::CheckRevocation(const TKnownCertificate& certificate) const {
    TRevocationVerdict revocation{.ThisUpdate = MomentOf(FFields.ThisUpdate),
                                  .NextUpdate = MomentOf(FFields.NextUpdate)};
    const auto listed = std::ranges::equal_range(SortedEntries(), certificate.SerialNumber, {}, &TEntry::SerialNumber);
    if (!listed.empty()) {
        revocation.Status = TStatus::Revocated;
        revocation.Moment = MomentOf(listed.front().Node->Peek(1));
    }
    return revocation;
}

const std::vector<TRevocationList::TEntry>& TRevocationList::SortedEntries() const {
    if (!FEntries) {
        FEntries.emplace().reserve(FFields.Revoked.ChildCount());
        for (const TXmlDoc& entry : FFields.Revoked.Children()) {
            FEntries->push_back({TSerialNumber(entry.Peek(0)), &entry});
        }
        std::ranges::stable_sort(*FEntries, {}, &TEntry::SerialNumber);
    }
    return *FEntries;
}
