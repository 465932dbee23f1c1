#include "signature/UnitAsn1/Nodes.h"

#include "core/UnitEncode/Hex.h"

const std::string& DerValue(const TXmlDoc& node) {
    return node.PeekAttributeText("Value");
}

bool HoldsHex(const TXmlDoc& node) {
    return node.PeekAttribute("Binary").GetAsBoolean() || node.Name() == "ENTITY";
}

std::string DerText(const TXmlDoc& node) {
    return HoldsHex(node) ? HexToBytes(DerValue(node)) : DerValue(node);
}

TDerNode DerLeaf(std::string kind, std::string_view value) {
    TDerNode node = DerNode(std::move(kind));
    node->AddAttribute("Value", std::string(value));
    return node;
}

TDerNode DerOid(std::string_view dotted) {
    return DerLeaf("OID", dotted);
}

TDerNode DerOctetString(std::string_view hex) {
    TDerNode node = DerLeaf("OCTETSTRING", hex);
    node->AddAttribute("Binary", "1");
    return node;
}

TDerNode DerCopy(const TXmlDoc& source) {
    TDerNode node = DerNode({});
    node->CopyFrom(source);
    return node;
}

TDerNode DerAlgorithm(std::string_view oid) {
    return DerSequence(DerOid(oid), DerNode("NULL"));
}

TDerNode DerAttribute(std::string_view type, TDerNode value) {
    return DerSequence(DerOid(type), DerSet(std::move(value)));
}
