#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/UnitXmlDoc/TXmlDoc.h"

// Reading the nodes of a DER tree, and building one in the shape of its ASN.1:
//
//     DerSequence(DerAlgorithm(sha1), DerOctetString(digest))

/// The `Value`: text, a decimal number, a dotted identifier, a date-time text or hexadecimal, by the node's kind.
const std::string& DerValue(const TXmlDoc& node);

/// True when the `Value` is the hexadecimal of the node's octets.
bool HoldsHex(const TXmlDoc& node);

/// The `Value`, decoded when it is hexadecimal.
std::string DerText(const TXmlDoc& node);

using TDerNode = std::unique_ptr<TXmlDoc>;

/// A node of any kind. Children that are null are left out, which suits optional fields.
template <class... TChildren>
TDerNode DerNode(std::string kind, TChildren... children) {
    auto node = std::make_unique<TXmlDoc>(std::move(kind));
    ((children ? void(node->AddChild(std::move(children))) : void()), ...);
    return node;
}

template <class... TChildren>
TDerNode DerSequence(TChildren... children) {
    return DerNode("SEQUENCE", std::move(children)...);
}

template <class... TChildren>
TDerNode DerSet(TChildren... children) {
    return DerNode("SET", std::move(children)...);
}

/// The constructed tag [0].
template <class... TChildren>
TDerNode DerContext(TChildren... children) {
    return DerNode("CONTEXT", std::move(children)...);
}

/// A node of any kind with that `Value`.
TDerNode DerLeaf(std::string kind, std::string_view value);

TDerNode DerOid(std::string_view dotted);
TDerNode DerOctetString(std::string_view hex);
TDerNode DerCopy(const TXmlDoc& source);

/// An AlgorithmIdentifier with NULL parameters.
TDerNode DerAlgorithm(std::string_view oid);

/// A CMS Attribute with one value.
TDerNode DerAttribute(std::string_view type, TDerNode value);
