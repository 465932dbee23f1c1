#include "signature/UnitAsn1/Templates.h"

#include <map>

#include "signature/UnitAsn1/Nodes.h"
#include "signature/UnitOID.h"

namespace {

constexpr std::string_view OidCpsQualifier = "1.3.6.1.5.5.7.2.1";
constexpr std::string_view OidUserNoticeQualifier = "1.3.6.1.5.5.7.2.2";
constexpr int VisibleStringTag = 26;
constexpr int UriTag = 134;

// The words that the templates are written in

TDerNode With(std::string attribute, std::string text, TDerNode node) {
    node->AddAttribute(std::move(attribute), std::move(text));
    return node;
}

TDerNode AtLeast(TDerNode node) {
    return With("_count", "AtLeast", std::move(node));
}

TDerNode Each(TDerNode node) {
    return With("_all", "1", std::move(node));
}

TDerNode ListOf(std::string kind, TDerNode item) {
    return With("_count", "Ignore", DerNode(std::move(kind), Each(std::move(item))));
}

TDerNode Opaque(std::string kind) {
    return With("_dummynodes", "1", DerNode(std::move(kind)));
}

TDerNode Entity(int tag) {
    return With("Tag", std::to_string(tag), DerNode("ENTITY"));
}

TDerNode AnyOid() {
    return DerNode("OID");
}

TDerNode AnyOctets() {
    return DerNode("OCTETSTRING");
}

// X.509

TDerNode Algorithm() {
    return DerSequence(AnyOid(), DerNode("NULL"));
}

TDerNode Name() {
    return AtLeast(DerSequence(Each(DerSet(DerSequence(AnyOid(), With("_dummy", "1", DerNode("TAG")))))));
}

TDerNode TbsCertificate() {
    return DerSequence(DerContext(DerNode("INTEGER")), DerNode("INTEGER"), Algorithm(), Name(),
                       DerSequence(DerNode("UTCTIME"), DerNode("UTCTIME")), Name(),
                       DerSequence(Algorithm(), DerNode("BITSTRING")),
                       DerNode("163", ListOf("SEQUENCE", AtLeast(DerSequence(AnyOid())))));
}

TDerNode TbsCertList() {
    return AtLeast(DerSequence(DerNode("INTEGER"), Algorithm(), Name(), DerNode("UTCTIME"), DerNode("UTCTIME")));
}

TDerNode Signed(TDerNode toBeSigned) {
    return DerSequence(std::move(toBeSigned), Algorithm(), DerNode("BITSTRING"));
}

TDerNode OtherName(std::string valueKind) {
    return DerContext(AnyOid(), DerContext(DerNode(std::move(valueKind))));
}

TDerNode UserNotice() {
    return DerSequence(DerOid(OidUserNoticeQualifier), DerSequence(Entity(VisibleStringTag)));
}

TDerNode PolicyWithCps(TDerNode secondQualifier) {
    return DerSequence(
        AnyOid(), DerSequence(DerSequence(DerOid(OidCpsQualifier), DerNode("IA5STRING")), std::move(secondQualifier)));
}

// CMS

TDerNode Certificates() {
    return ListOf("CONTEXT", Signed(TbsCertificate()));
}

TDerNode Crls() {
    return ListOf("161", Signed(TbsCertList()));
}

/// Co-signers may each use their own digest, and the SHA-2 family is written without parameters (RFC 5754, 2).
TDerNode DigestAlgorithms() {
    return AtLeast(DerSet(Each(AtLeast(DerSequence(AnyOid())))));
}

TDerNode SignedData(TDerNode certificates, TDerNode crls) {
    return DerSequence(
        DerOid(OidSignedData),
        DerContext(DerSequence(DerNode("INTEGER"), DigestAlgorithms(), DerSequence(AnyOid(), Opaque("CONTEXT")),
                               std::move(certificates), std::move(crls), Opaque("SET"))));
}

TDerNode SignaturePolicy(TDerNode digest) {
    return DerAttribute(OidSignaturePolicy, DerSequence(AnyOid(), std::move(digest)));
}

TDerNode SigningTool() {
    return DerAttribute(
        OidSigningToolAttribute,
        DerSequence(AnyOid(), DerContext(AnyOctets(), AnyOctets(), AnyOctets(), AnyOctets(), AnyOctets()),
                    DerNode("163", AnyOid(), AnyOctets())));
}

std::map<TTemplate, TDerNode> AllTemplates() {
    std::map<TTemplate, TDerNode> all;
    all[TTemplate::PolicyWithDigest] = SignaturePolicy(DerSequence(Algorithm(), AnyOctets()));
    all[TTemplate::Commitment] = DerAttribute(OidCommitmentType, DerSequence(AnyOid()));
    all[TTemplate::PrintableOtherName] = OtherName("PRINTABLESTRING");
    all[TTemplate::OctetOtherName] = OtherName("OCTETSTRING");
    all[TTemplate::PolicyWithCps] = PolicyWithCps(nullptr);
    all[TTemplate::PolicyWithCpsAndNotice] = PolicyWithCps(UserNotice());
    all[TTemplate::DistributionPointUri] = DerSequence(DerContext(DerContext(Entity(UriTag))));
    all[TTemplate::AccessDescriptionUri] = DerSequence(AnyOid(), Entity(UriTag));
    all[TTemplate::TbsCertificate] = TbsCertificate();
    all[TTemplate::Certificate] = Signed(TbsCertificate());
    all[TTemplate::Crl] = Signed(TbsCertList());
    all[TTemplate::SignedData] = SignedData(nullptr, nullptr);
    all[TTemplate::SignedDataWithCertificates] = SignedData(Certificates(), nullptr);
    all[TTemplate::SignedDataWithCrls] = SignedData(nullptr, Crls());
    all[TTemplate::SignedDataWithBoth] = SignedData(Certificates(), Crls());
    all[TTemplate::TbsCertList] = TbsCertList();
    all[TTemplate::PolicyWithoutDigest] = SignaturePolicy(nullptr);
    all[TTemplate::Algorithm] = Algorithm();
    all[TTemplate::Name] = Name();
    all[TTemplate::SigningTool] = SigningTool();
    return all;
}

const TXmlDoc* FindTemplate(TTemplate number) {
    static const std::map<TTemplate, TDerNode> templates = AllTemplates();
    const auto found = templates.find(number);
    return found == templates.end() ? nullptr : found->second.get();
}

}  // namespace

bool BuildTemplate(TTemplate number, TXmlDoc& node) {
    const TXmlDoc* pattern = FindTemplate(number);
    if (pattern) {
        node.CopyFrom(*pattern);
    }
    return pattern != nullptr;
}

std::optional<TTemplate> MatchTemplates(const TXmlDoc& tree, std::initializer_list<TTemplate> numbers) {
    for (const TTemplate number : numbers) {
        if (const TXmlDoc* pattern = FindTemplate(number); pattern && TreeMatchesTemplate(tree, *pattern)) {
            return number;
        }
    }
    return std::nullopt;
}

bool MatchTemplate(const TXmlDoc& tree, std::initializer_list<TTemplate> numbers) {
    return MatchTemplates(tree, numbers).has_value();
}
