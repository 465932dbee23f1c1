#include "signature/cms/SignedAttributes.h"

#include <algorithm>
#include <map>

#include "core/UnitEncode/Hex.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"
#include "signature/UnitAsn1/Der.h"
#include "signature/UnitOID.h"

namespace {

/// Keeps attributes in the order of their encodings, as a DER SET OF must be (RFC 5652, 5.4; X.690, 11.6).
class TAttributeSet {
public:
    void Add(std::string_view type, TDerNode value) { Add(DerAttribute(type, std::move(value))); }

    void Add(TDerNode attribute) {
        std::string der = DerOf(*attribute);
        FAttributes.emplace(std::move(der), std::move(attribute));
    }

    TDerNode Finish() && {
        TDerNode set = DerSet();
        for (auto& [der, attribute] : FAttributes) {
            set->AddChild(std::move(attribute));
        }
        return set;
    }

private:
    std::multimap<std::string, TDerNode> FAttributes;
};

void AddSigningTime(TAttributeSet& attributes, std::string_view wanted) {
    if (wanted.empty() || wanted == "1") {
        attributes.Add(OidSigningTime, DerLeaf("UTCTIME", DateTimeToText(TDateTimeKind::Default, Now())));
    }
}

bool AddPolicy(TAttributeSet& attributes, std::string_view policy) {
    if (policy.empty()) {
        return true;
    }
    const int commas = CountOccurrences(",", policy);
    TDerNode value = DerSequence(DerOid(CutToken(policy, ",")));
    if (commas == 2) {
        TDerNode algorithm = DerAlgorithm(CutToken(policy, ","));
        value->AddChild(DerSequence(std::move(algorithm), DerOctetString(BytesToHex(HexToBytes(Trim(policy))))));
    }
    attributes.Add(OidSignaturePolicy, std::move(value));
    return commas == 0 || commas == 2;
}

void AddCommitments(TAttributeSet& attributes, std::string_view commitments) {
    for (const std::string_view commitment : SplitList(commitments, ",")) {
        if (!commitment.empty()) {
            attributes.Add(OidCommitmentType, DerSequence(DerOid(commitment)));
        }
    }
}

void AddUtf16Text(TAttributeSet& attributes, std::string_view type, std::string_view text) {
    if (!text.empty()) {
        attributes.Add(type, DerOctetString(StringToUtf16Hex(text)));
    }
}

/// One ESSCertID that holds nothing but its hash (RFC 2634, 5.4).
void AddSigningCertificate(TAttributeSet& attributes, std::string_view digest) {
    if (!digest.empty()) {
        attributes.Add(OidSigningCertificate, DerSequence(DerSequence(DerSequence(DerOctetString(digest)))));
    }
}

/// Anything but whole elements would make a signature that nobody can read.
bool AddExtraAttribute(TAttributeSet& attributes, std::string_view entry) {
    TDerNode type = DerOid(CutToken(entry, ","));
    TDerNode values = DerSet();
    std::string_view der = Trim(entry);
    if (!IsUpperHex(UpperCase(der))) {
        return false;
    }
    do {
        if (TXmlDoc& value = values->AddChild(); DerToTree(value, der) == 0 || !IsIntact(value)) {
            return false;
        }
    } while (!der.empty());
    attributes.Add(DerSequence(std::move(type), std::move(values)));
    return true;
}

bool AddExtraAttributes(TAttributeSet& attributes, const TXmlDoc& request) {
    return std::ranges::all_of(request.Attributes(), [&attributes](const TXmlDoc& entry) {
        return !StartsWithText(entry.Name(), "Attribute.") || entry.Text().empty() ||
               AddExtraAttribute(attributes, entry.Text());
    });
}

}  // namespace

TDerNode BuildSignedAttributes(const TXmlDoc& request, const TSignedFacts& facts) {
    TAttributeSet attributes;
    attributes.Add(OidContentType, DerOid(facts.ContentType));
    attributes.Add(OidMessageDigest, DerOctetString(facts.ContentDigest));
    AddSigningTime(attributes, request.PeekAttributeText("SigningTime"));
    AddCommitments(attributes, request.PeekAttributeText("Commitment"));
    AddUtf16Text(attributes, OidDocumentName, request.PeekAttributeText("DocumentName"));
    AddUtf16Text(attributes, OidDocumentDescription, request.PeekAttributeText("DocumentDescription"));
    AddSigningCertificate(attributes, facts.CertificateDigest);
    if (!AddPolicy(attributes, request.PeekAttributeText("Policy")) || !AddExtraAttributes(attributes, request)) {
        return nullptr;
    }
    return std::move(attributes).Finish();
}
