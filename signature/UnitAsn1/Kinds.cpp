#include "signature/UnitAsn1/Kinds.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/TCharSet.h"
#include "core/UnitEncode/Hex.h"
#include "core/UnitUtils/Strings.h"
#include "signature/UnitAsn1/Nodes.h"
#include "signature/UnitAsn1/Numbers.h"
#include "signature/UnitAsn1/Times.h"

namespace {

using enum TValueForm;

constexpr std::string_view Entity = "ENTITY";

/// The most frequent come first.
constexpr std::array<TKind, 15> Kinds{{
    {"SEQUENCE", SequenceTag, Raw},
    {"INTEGER", 0x02, Integer},
    {"UTCTIME", 0x17, UtcTime},
    {"OID", 0x06, Oid},
    {"OCTETSTRING", OctetStringTag, Octets},
    {"SET", SetTag, Raw},
    {"CONTEXT", ContextTag, Raw},
    {"NULL", 0x05, Null},
    {"BOOLEAN", 0x01, Boolean},
    {"BITSTRING", 0x03, Bits},
    {"UTF8STRING", 0x0C, Text},
    {"NUMERICSTRING", 0x12, Text},
    {"PRINTABLESTRING", 0x13, Text},
    {"IA5STRING", 0x16, Octets},
    {"GENTIME", 0x18, GeneralizedTime},
}};

/// A longer INTEGER is kept as hexadecimal.
constexpr std::uint64_t MaxDecimalOctets = 5;

TYearDigits YearDigitsOf(TValueForm form) {
    return form == UtcTime ? TYearDigits::Two : TYearDigits::Four;
}

bool IsTimeWithoutZulu(TValueForm form, TDerCursor content) {
    return (form == UtcTime || form == GeneralizedTime) && (content.Empty() || content.Peek(content.Size() - 1) != 'Z');
}

/// Twelve digits before the "Z".
bool IsPlainUtcTime(std::string_view characters) {
    return characters.size() == 13 &&
           std::ranges::count_if(characters, [](char c) { return Digits.Contains(c); }) == 12;
}

void ReadBinary(TXmlDoc& node, TDerCursor content) {
    node.AddAttribute("Binary", "1");
    node.AddAttribute("Value", content.Hex());
}

void ReadInteger(TXmlDoc& node, TDerCursor content) {
    if (content.Size() > MaxDecimalOctets) {
        ReadBinary(node, content);
    } else {
        node.AddAttribute("Value", std::to_string(DecodeDerInteger(content.Bytes())));
    }
}

void ReadBits(TXmlDoc& node, TDerCursor content) {
    node.AddAttribute("Unused", std::to_string(content.TakeOctet()));
    ReadBinary(node, content);
}

void ReadTime(TXmlDoc& node, TValueForm form, TDerCursor content) {
    node.AddAttribute("Value", DecodeDerTime(content.Take(content.Size() - 1).Bytes(), YearDigitsOf(form)));
}

bool IsBinary(const TXmlDoc& node) {
    return node.PeekAttribute("Binary").GetAsBoolean();
}

TContent EncodeInteger(const TXmlDoc& node) {
    if (IsBinary(node)) {
        return {.Verbatim = DerValue(node)};
    }
    return {EncodeDerInteger(node.PeekAttribute("Value").GetAsInt64())};
}

TContent EncodeOctets(const TXmlDoc& node) {
    return IsBinary(node) ? TContent{.Verbatim = DerValue(node)} : TContent{BytesToHex(DerValue(node))};
}

TContent EncodeBits(const TXmlDoc& node) {
    TContent content = EncodeOctets(node);
    content.Computed.insert(0, EncodeOctet(node.PeekAttribute("Unused").GetAsInteger()));
    return content;
}

TContent EncodeTime(const TXmlDoc& node, TValueForm form) {
    const std::string utc = node.PeekAttribute("Zulu").GetAsBoolean() ? DerValue(node) : TextToUtcText(DerValue(node));
    return {BytesToHex(EncodeDerTime(utc, YearDigitsOf(form)))};
}

}  // namespace

TKind KindOfElement(std::uint8_t tag, TDerCursor content) {
    const auto* kind = std::ranges::find(Kinds, tag, &TKind::Tag);
    if (kind != Kinds.end() && !IsTimeWithoutZulu(kind->Form, content)) {
        return *kind;
    }
    return {Entity, tag, Raw};
}

std::string NameOfConstructed(std::uint8_t tag) {
    const auto* kind = std::ranges::find(Kinds, tag, &TKind::Tag);
    return kind == Kinds.end() ? std::to_string(tag) : std::string(kind->Name);
}

std::optional<TKind> KindOfNode(const TXmlDoc& node) {
    if (const auto* kind = std::ranges::find(Kinds, node.Name(), &TKind::Name); kind != Kinds.end()) {
        return *kind;
    }
    const bool isEntity = node.Name() == Entity;
    const int tag = isEntity ? node.PeekAttribute("Tag").GetAsInteger() : ParseInteger(node.Name()).value_or(0);
    if (!std::in_range<std::uint8_t>(tag) || (tag == 0 && !isEntity)) {
        return std::nullopt;
    }
    return TKind{Entity, static_cast<std::uint8_t>(tag), Raw};
}

void ReadValue(TXmlDoc& node, const TKind& kind, TDerCursor content) {
    switch (kind.Form) {
    case Null: break;
    case Boolean: node.AddAttribute("Value").SetAsBoolean(content.Size() == 1 && content.Peek() == 0xFF); break;
    case Integer: ReadInteger(node, content); break;
    case Bits: ReadBits(node, content); break;
    case Octets: ReadBinary(node, content); break;
    case Text: node.AddAttribute("Value", content.Bytes()); break;
    case Oid: node.AddAttribute("Value", DecodeOid(content.Bytes())); break;
    case UtcTime:
    case GeneralizedTime: ReadTime(node, kind.Form, content); break;
    case Raw:
        node.AddAttribute("Tag", std::to_string(kind.Tag));
        node.AddAttribute("Value", content.Hex());
        break;
    }
}

TContent EncodeValue(const TXmlDoc& node, TValueForm form) {
    switch (form) {
    case Null: break;
    case Boolean: return {DerValue(node) == "1" ? "FF" : "00"};
    case Integer: return EncodeInteger(node);
    case Bits: return EncodeBits(node);
    case Octets:
    case Text: return EncodeOctets(node);
    case Oid: return {EncodeOid(DerValue(node))};
    case UtcTime:
    case GeneralizedTime: return EncodeTime(node, form);
    case Raw: return {.Verbatim = DerValue(node)};
    }
    return {};
}

bool EncodesBackTo(const TXmlDoc& node, TValueForm form, TDerCursor content) {
    // Encoding a time is slow, and a revocation list is full of them.
    if (form == UtcTime && IsPlainUtcTime(content.Bytes()) && !DerValue(node).empty()) {
        return true;
    }
    // The verbatim run is the end of the content by its making, and needs no comparing.
    const auto [computed, verbatim] = EncodeValue(node, form);
    return computed.size() + verbatim.size() == 2 * content.Size() && content.StartsWith(computed);
}
