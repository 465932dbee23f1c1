#include "signature/cms/Merge.h"

#include <set>

#include "signature/UnitAsn1/Der.h"
#include "signature/UnitAsn1/Nodes.h"
#include "signature/UnitAsn1/Structures.h"
#include "signature/UnitAsn1/Templates.h"
#include "signature/UnitOID.h"
#include "signature/cms/Resources.h"
#include "signature/report/Values.h"

namespace {

// The levels of a ContentInfo above the places where whole trees are put.
constexpr int LevelsAboveResource = 4;
constexpr int LevelsAboveToken = 8;

/// Any SignedData, also one without content or signers.
bool IsSignedData(const TXmlDoc& tree) {
    return OidOf(tree.Peek(0)) == OidSignedData && TSignedDataFields(tree).SignerInfos.Name() == "SET";
}

bool IsSignedFile(const TXmlDoc& tree) {
    using enum TTemplate;
    return MatchTemplate(tree, {SignedData, SignedDataWithCertificates, SignedDataWithCrls, SignedDataWithBoth}) &&
           IsIntact(tree);
}

bool IsResource(const TXmlDoc& tree, TTemplate shape) {
    return MatchTemplate(tree, {shape}) && IsIntact(tree, LevelsAboveResource);
}

bool HasSigner(const TXmlDoc& tree) {
    return IsSignedData(tree) && TSignedDataFields(tree).SignerInfos.Peek(-1).Name() == "SEQUENCE";
}

TXmlDoc& SignedDataOf(TXmlDoc& tree) {
    return tree.Item(1).Item(0);
}

TSources ChildrenOf(const TXmlDoc& node) {
    TSources children;
    for (const TXmlDoc& child : node.Children()) {
        children.push_back(&child);
    }
    return children;
}

/// What a download offers of one shape: the members of a list in its SignedData, or itself.
TSources Offered(const TXmlDoc& download, const TXmlDoc& list, TTemplate shape) {
    TSources sources = IsSignedData(download) ? ChildrenOf(list) : TSources{&download};
    std::erase_if(sources, [shape](const TXmlDoc* source) { return !IsResource(*source, shape); });
    return sources;
}

/// Other verifiers digest the content only by the algorithms of this set (RFC 5652, 5.1).
void AddDigestAlgorithms(TXmlDoc& target, const TXmlDoc& source) {
    std::set<std::string_view> present;
    for (const TXmlDoc& algorithm : target.Children()) {
        present.insert(AlgorithmOf(algorithm));
    }
    for (const TXmlDoc* algorithm : ChildrenOf(source)) {
        if (present.insert(AlgorithmOf(*algorithm)).second) {
            target.AddCopy(*algorithm);
        }
    }
}

}  // namespace

int MergeSignedData(TXmlDoc& tree, const TXmlDoc& other, TXmlDoc* log) {
    if (!IsSignedFile(tree)) {
        return 0;
    }
    if (IsSignedFile(other)) {
        const int signers = MergeSignerInfos(tree, other, log);
        const int certificates = MergeCertificates(tree, other, false, log);
        return signers + certificates + MergeCrls(tree, other, false, log);
    }
    if (IsResource(other, TTemplate::Certificate)) {
        return MergeCertificates(tree, other, true, log);
    }
    return IsResource(other, TTemplate::Crl) ? MergeCrls(tree, other, true, log) : 0;
}

int MergeDownload(TXmlDoc& tree, const TXmlDoc& other, TXmlDoc* log) {
    if (!IsSignedData(tree) || !IsIntact(tree)) {
        return 0;
    }
    const TSignedDataFields bundle(other);
    const int certificates = AddCertificates(tree, Offered(other, bundle.Certificates, TTemplate::Certificate), log);
    return certificates + AddCrls(tree, Offered(other, bundle.Crls, TTemplate::Crl), TUnprovenCrl::Refuse, log);
}

int MergeSignerInfos(TXmlDoc& tree, const TXmlDoc& other, TXmlDoc* log) {
    const TSignedDataFields source(other);
    const TSources signers = ChildrenOf(source.SignerInfos);
    if (!IsSignedData(tree) || signers.empty()) {
        return 0;
    }
    AddDigestAlgorithms(SignedDataOf(tree).Item(1), source.DigestAlgorithms);
    for (const TXmlDoc* signer : signers) {
        SignedDataOf(tree).Item(-1).AddCopy(*signer);
        if (log) {
            log->AddChild("AddSignature");
        }
    }
    return static_cast<int>(signers.size());
}

int MergeCertificates(TXmlDoc& tree, const TXmlDoc& other, bool bare, TXmlDoc* log) {
    const TSources certificates = bare ? TSources{&other} : ChildrenOf(TSignedDataFields(other).Certificates);
    return IsSignedData(tree) ? AddCertificates(tree, certificates, log) : 0;
}

int MergeCrls(TXmlDoc& tree, const TXmlDoc& other, bool bare, TXmlDoc* log) {
    const TSources crls = bare ? TSources{&other} : ChildrenOf(TSignedDataFields(other).Crls);
    return IsSignedData(tree) ? AddCrls(tree, crls, TUnprovenCrl::Keep, log) : 0;
}

bool AddTimestampToken(TXmlDoc& tree, const TXmlDoc& token) {
    if (!HasSigner(tree) || !HasSigner(token) || !IsIntact(tree) || !IsIntact(token, LevelsAboveToken)) {
        return false;
    }
    TDerNode attribute = DerAttribute(OidTimestampToken, DerCopy(token));
    TXmlDoc& signer = SignedDataOf(tree).Item(-1).Item(-1);
    TXmlDoc& unsignedAttributes = signer.Peek(-1).Name() == "161" ? signer.Item(-1) : signer.AddChild("161");
    unsignedAttributes.AddChild(std::move(attribute));
    MergeCertificates(tree, token, false);
    return true;
}

bool AddTimestampTokenToDer(std::string& der, std::string_view tokenDer) {
    const TDerNode tree = ReadDer(der);
    if (!AddTimestampToken(*tree, *ReadDer(tokenDer))) {
        return false;
    }
    std::string().swap(der);  // the content is in memory twice at most
    der = DerOf(*tree);
    return true;
}

bool DetachSignedContent(TXmlDoc& tree) {
    const TXmlDoc& content = TSignedDataFields(tree).EncapsulatedContent.Peek(1);
    if (content.Name() != "CONTEXT") {
        return false;
    }
    SignedDataOf(tree).Item(2).DeleteNode(&content);
    return true;
}
