#include "signature/report/TSignedContent.h"

#include <algorithm>

#include "core/UnitEncode/Hex.h"
#include "signature/UnitAsn1/Nodes.h"
#include "signature/UnitAsn1/Structures.h"
#include "signature/UnitOpenSSL/TCryptHash.h"
#include "signature/report/Values.h"

namespace {

/// The node name of tag 24, in which signers that stream their output write the content (X.690, 8.7.3).
constexpr std::string_view ConstructedOctetString = "36";

/// The only element of the [0] that follows the type (RFC 5652, 5.2).
const TXmlDoc* ContentNode(const TXmlDoc& encapsulated) {
    const TXmlDoc& wrapper = encapsulated.Peek(1);
    const bool sole = encapsulated.ChildCount() == 2 && wrapper.Name() == "CONTEXT" && wrapper.ChildCount() == 1;
    return sole ? &wrapper.Peek(0) : nullptr;
}

/// The content octets of an identifier, got by reading it as a string; empty for any other node.
std::string IdentifierOctets(const TXmlDoc& oid) {
    return OidOf(oid).empty() ? std::string() : DerValue(*ReadDer(DerOf(oid).replace(0, 2, "04")));
}

}  // namespace

TSignedContent::TSignedContent(const TXmlDoc& contentInfo) {
    const TXmlDoc& encapsulated = TSignedDataFields(contentInfo).EncapsulatedContent;
    FType = OidOf(encapsulated.Peek(0));
    FTypeOctets = IdentifierOctets(encapsulated.Peek(0));

    const TXmlDoc* node = ContentNode(encapsulated);
    if (node && node->Name() == "OCTETSTRING") {
        FBinary = HoldsHex(*node);
        FPieces = {DerValue(*node)};
    } else if (node && !CollectPieces(*node)) {
        FPieces.clear();
    }
    for (const std::string_view piece : FPieces) {
        FSize += std::ssize(piece) / (FBinary ? 2 : 1);
    }
}

bool TSignedContent::CollectPieces(const TXmlDoc& octetString) {
    if (octetString.Name() == ConstructedOctetString) {
        return std::ranges::all_of(octetString.Children(),
                                   [this](const TXmlDoc& piece) { return CollectPieces(piece); });
    }
    FPieces.emplace_back(DerValue(octetString));
    return octetString.Name() == "OCTETSTRING" && HoldsHex(octetString);
}

bool TSignedContent::HasType(const TXmlDoc& oid) const {
    return !FTypeOctets.empty() && IdentifierOctets(oid) == FTypeOctets;
}

std::string TSignedContent::Value() const {
    std::string value;
    value.reserve(FBinary ? 2 * FSize : FSize);
    for (const std::string_view piece : FPieces) {
        value += piece;
    }
    return value;
}

std::string TSignedContent::Bytes() const {
    if (!FBinary) {
        return Value();
    }
    std::string bytes(FSize, '\0');
    char* next = bytes.data();
    for (const std::string_view piece : FPieces) {
        DecodeHex(piece, next);
        next += piece.size() / 2;
    }
    return bytes;
}

const std::string& TSignedContent::Digest(TDigestKind kind) const {
    const auto [entry, isNew] = FDigests.try_emplace(kind);
    if (isNew && FSize > 0) {
        const TCryptHash hash{kind};
        entry->second = (FBinary ? hash.DigestHex(FPieces) : hash.DigestText(FPieces.front())).value_or(std::string());
    }
    return entry->second;
}

bool SetSignedDataContent(TXmlDoc& contentInfo, std::string value, bool binary) {
    const TXmlDoc& place = TSignedDataFields(contentInfo).EncapsulatedContent;
    if (place.Name() != "SEQUENCE") {
        return false;
    }
    TXmlDoc& wrapper = const_cast<TXmlDoc&>(place).Item("CONTEXT");
    wrapper.DeleteChildren();
    TXmlDoc& content = wrapper.AddChild("OCTETSTRING");
    content.Attribute("Binary").SetAsBoolean(binary);
    content.SetAttributeText("Value", std::move(value));
    return true;
}
