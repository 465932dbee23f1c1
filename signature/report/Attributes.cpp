#include "signature/report/Attributes.h"

#include "core/UnitUtils/Unicode.h"
#include "signature/UnitAsn1/Nodes.h"
#include "signature/UnitAsn1/Templates.h"
#include "signature/report/TSignedDataReport.h"
#include "signature/report/TSignerReport.h"
#include "signature/report/Timestamps.h"
#include "signature/report/Values.h"

namespace {

/// RFC 5652, 5.3.
struct TAttribute {
    explicit TAttribute(const TXmlDoc& node)
        : Node(node), Type(OidOf(node.Peek(0))), Values(node.Peek(1)), Value(Values.Peek(0)) {}

    bool IsWellFormed() const { return Node.ChildCount() == 2 && BeginsWithKinds(Node, {"OID", "SET"}); }

    const TXmlDoc& Node;
    std::string_view Type;
    const TXmlDoc& Values;
    const TXmlDoc& Value;  ///< the first
};

/// `read(attribute, target)` answers false for an attribute that it does not know, which is then listed as it is.
template <class TRead>
void ReadAttributes(const TXmlDoc& attributes, TSignerReport& signer, std::string_view targetName, TRead read) {
    for (const TXmlDoc& node : attributes.Children()) {
        const TAttribute attribute(node);
        if (!signer.Report().NoteStructure(attribute.IsWellFormed())) {
            signer.AddException(TStatus::CmsSignerInfoAttributeStructureFailed);
        } else if (TXmlDoc& target = signer.Node().Item(targetName); !read(attribute, target)) {
            TXmlDoc& other = Append(target, "Attribute");
            Put(other, "ID", attribute.Type);
            Put(other, "Content", DerOfChildren(attribute.Values));
        }
    }
}

/// RFC 5652, 11.1.
bool NamesType(const TAttribute& attribute, const TSignedContent& content) {
    return attribute.Values.ChildCount() == 1 && content.HasType(attribute.Value);
}

/// RFC 5652, 11.2. A digest that is missing on both sides is no match.
bool NamesDigest(const TAttribute& attribute, const TSignedContent& content, std::optional<TDigestKind> kind) {
    const std::string_view digest = OctetsOf(attribute.Value);
    return attribute.Values.ChildCount() == 1 && kind && !digest.empty() && digest == content.Digest(*kind);
}

/// The attributes that verification depends on.
bool ReadBinding(const TAttribute& attribute, std::optional<TDigestKind> digestKind, TSignerReport& signer,
                 TXmlDoc& target) {
    const TSignedContent& content = signer.Report().Content();
    const std::string_view moment = MomentOf(attribute.Value);
    const std::string_view certificateHash = OctetsOf(attribute.Value.Peek("{0}\\{0}\\{0}"));
    if (attribute.Type == OidContentType) {
        Append(target, "ContentType", OidOf(attribute.Value));
        signer.Record(TCheck::ContentTypeValidation, NamesType(attribute, content));
    } else if (attribute.Type == OidMessageDigest) {
        Append(target, "MessageDigest", OctetsOf(attribute.Value));
        signer.Record(TCheck::ContentValidation, NamesDigest(attribute, content, digestKind));
    } else if (attribute.Type == OidSigningTime && !moment.empty()) {
        PutMoment(Append(target, "SigningTime"), "Moment", moment);
        signer.SetSignatureMoment(moment, TMomentType::SignedAttribute);
    } else if (attribute.Type == OidSigningCertificate && !certificateHash.empty()) {
        Append(target, "SigningCertificate", certificateHash);
    } else {
        return false;
    }
    return true;
}

void WritePolicy(const TXmlDoc& value, TXmlDoc& policy) {
    Put(policy, "ID", OidOf(value.Peek(0)));
    if (const TXmlDoc& digest = value.Peek(1); digest.HasChildren()) {
        Put(policy, "HashAlgorithm", AlgorithmOf(digest.Peek(0)));
        Put(policy, "Hash", OctetsOf(digest.Peek(1)));
    }
}

void WriteSigningTool(const TXmlDoc& value, TXmlDoc& tool) {
    Put(tool, "ID", OidOf(value.Peek(0)));
    int position = 0;
    for (const std::string_view field : {"Company", "Product", "Version", "Revision", "URL"}) {
        Put(tool, field, DerText(value.Peek(1).Peek(position++)));
    }
    Put(tool, "Method", OidOf(value.Peek("{2}\\{0}")));
    Put(tool, "Description", DerText(value.Peek("{2}\\{1}")));
}

/// The attributes that are only shown.
bool ReadDescription(const TAttribute& attribute, TXmlDoc& target) {
    if (attribute.Type == OidDocumentName) {
        Append(target, "CapicomDocumentName", Utf16HexToString(OctetsOf(attribute.Value)));
    } else if (attribute.Type == OidDocumentDescription) {
        Append(target, "CapicomDocumentDescription", Utf16HexToString(OctetsOf(attribute.Value)));
    } else if (MatchTemplate(attribute.Node, {TTemplate::PolicyWithDigest, TTemplate::PolicyWithoutDigest})) {
        WritePolicy(attribute.Value, Append(target, "Policy"));
    } else if (MatchTemplate(attribute.Node, {TTemplate::Commitment})) {
        Append(target, "Commitment", OidOf(attribute.Value.Peek(0)));
    } else if (MatchTemplate(attribute.Node, {TTemplate::SigningTool})) {
        WriteSigningTool(attribute.Value, Append(target, "SigningTool"));
    } else {
        return false;
    }
    return true;
}

}  // namespace

void ReadSignedAttributes(const TXmlDoc& attributes, std::optional<TDigestKind> digestKind, TSignerReport& signer) {
    ReadAttributes(attributes, signer, "SignedAttributes", [&](const TAttribute& attribute, TXmlDoc& target) {
        return ReadBinding(attribute, digestKind, signer, target) || ReadDescription(attribute, target);
    });
}

void ReadUnsignedAttributes(const TXmlDoc& attributes, std::string_view signature, TSignerReport& signer) {
    ReadAttributes(attributes, signer, "UnsignedAttributes", [&](const TAttribute& attribute, TXmlDoc& target) {
        const bool isToken = attribute.Type == OidTimestampToken;
        if (isToken) {
            CheckTimestamp(attribute.Value, signature, signer, Append(target, "Timestamp"));
        }
        return isToken;
    });
}
