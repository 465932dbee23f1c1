#include "signature/report/Values.h"

#include <algorithm>
#include <charconv>

#include "core/UnitUtils/LocaleDateTime.h"
#include "signature/UnitAsn1/Nodes.h"

std::string_view ValueOfKind(const TXmlDoc& node, std::string_view kind) {
    return node.Name() == kind ? std::string_view(DerValue(node)) : std::string_view();
}

std::string_view OidOf(const TXmlDoc& node) {
    return ValueOfKind(node, "OID");
}

std::string_view OctetsOf(const TXmlDoc& node) {
    return ValueOfKind(node, "OCTETSTRING");
}

std::string_view AlgorithmOf(const TXmlDoc& algorithm) {
    return OidOf(algorithm.Peek(0));
}

std::string_view MomentOf(const TXmlDoc& node) {
    return ValueOfKind(node, node.Name() == "GENTIME" ? "GENTIME" : "UTCTIME");
}

bool BeginsWithKinds(const TXmlDoc& node, std::initializer_list<std::string_view> kinds) {
    return std::ranges::mismatch(kinds, node.Children(), {}, {}, &TXmlDoc::Name).in1 == kinds.end();
}

const TXmlDoc& TaggedChild(const TXmlDoc& node, int tag) {
    const TXmlDoc* child = node.FindByAttribute("Tag", std::to_string(tag));
    return child ? *child : node.Peek(node.ChildCount());
}

std::string DerOfChildren(const TXmlDoc& node) {
    std::string der;
    for (const TXmlDoc& child : node.Children()) {
        der += DerOf(child);
    }
    return der;
}

std::string HexToDecimal(std::string_view hex) {
    std::uint64_t number = 0;
    const std::errc error = std::from_chars(hex.data(), hex.data() + hex.size(), number, 16).ec;
    return error == std::errc::result_out_of_range ? std::string(hex) : std::to_string(number);
}

bool IsBefore(std::string_view moment, std::string_view other) {
    return !other.empty() && (moment.empty() || TextToUtcText(moment) < TextToUtcText(other));
}

TXmlDoc& Put(TXmlDoc& node, std::string_view path, std::string_view text) {
    TXmlDoc& item = node.Item(path);
    item.SetText(std::string(text));
    return item;
}

TXmlDoc& Put(TXmlDoc& node, std::string_view path, TStatus status) {
    return Put(node, path, StatusWord(status));
}

void PutMoment(TXmlDoc& node, std::string_view path, std::string_view moment) {
    Put(node, path, moment);
    Put(node, std::string(path) + "User", FormatStoredDateTime(moment));
}

TXmlDoc& Append(TXmlDoc& node, std::string_view name, std::string_view text) {
    TXmlDoc& child = node.AddChild(std::string(name));
    child.SetText(std::string(text));
    return child;
}

bool IsOK(const TXmlDoc& node) {
    return node.Text() == StatusWord(TStatus::OK);
}
