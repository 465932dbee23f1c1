#include "signature/UnitAsn1/Numbers.h"

#include <algorithm>
#include <array>
#include <bit>

#include "core/TCharSet.h"
#include "core/UnitEncode/Hex.h"
#include "core/UnitUtils/Strings.h"
#include "signature/UnitAsn1/TDerCursor.h"

namespace {

constexpr std::uint8_t HighBit = 0x80;
constexpr TOidArc LargestArc = ~TOidArc(0);

std::string BigEndian(std::uint64_t value, int octetCount) {
    std::array<char, sizeof value> octets{};
    for (char& octet : octets) {
        value = std::rotl(value, 8);
        octet = static_cast<char>(value);
    }
    return BytesToHex({octets.end() - octetCount, octets.end()});
}

TOidArc AppendDigit(TOidArc arc, TOidArc base, TOidArc digit) {
    const bool overflows = __builtin_mul_overflow(arc, base, &arc) || __builtin_add_overflow(arc, digit, &arc);
    return overflows ? LargestArc : arc;
}

TOidArc CutDecimalArc(std::string_view& dotted) {
    TOidArc arc = 0;
    for (const char c : Trim(CutToken(dotted, "."))) {
        if (!Digits.Contains(c)) {
            return 0;
        }
        arc = AppendDigit(arc, 10, c - '0');
    }
    return arc;
}

std::string ArcToDecimal(TOidArc arc) {
    if (const auto narrow = static_cast<std::uint64_t>(arc); narrow == arc) {
        return std::to_string(narrow);
    }
    return ArcToDecimal(arc / 10) + static_cast<char>('0' + arc % 10);
}

}  // namespace

std::string EncodeDerInteger(std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    const auto widthWithoutSign = static_cast<int>(std::bit_width(value < 0 ? ~bits : bits));
    return BigEndian(bits, widthWithoutSign / 8 + 1);
}

std::int64_t DecodeDerInteger(std::string_view octets) {
    const bool isNegative = !octets.empty() && (octets.front() & HighBit) != 0;
    std::uint64_t bits = isNegative ? ~std::uint64_t(0) : 0;
    for (const unsigned char octet : octets) {
        bits = bits << 8 | octet;
    }
    return static_cast<std::int64_t>(bits);
}

std::string EncodeDerLength(std::uint64_t count) {
    if (count < HighBit) {
        return EncodeOctet(count);
    }
    const int octetCount = (static_cast<int>(std::bit_width(count)) + 7) / 8;
    return EncodeOctet(HighBit | octetCount) + BigEndian(count, octetCount);
}

std::string EncodeOidArc(TOidArc arc) {
    std::string hex = EncodeOctet(arc % HighBit);
    while ((arc /= HighBit) != 0) {
        hex.insert(0, EncodeOctet(HighBit | arc % HighBit));
    }
    return hex;
}

std::string EncodeOid(std::string_view dotted) {
    if (dotted.empty()) {
        return {};
    }
    const TOidArc first = CutDecimalArc(dotted);
    std::string hex = EncodeOidArc(AppendDigit(first, 40, CutDecimalArc(dotted)));
    while (!dotted.empty()) {
        hex += EncodeOidArc(CutDecimalArc(dotted));
    }
    return hex;
}

TOidArc ReadOidArc(std::string_view& octets) {
    TOidArc arc = 0;
    for (bool continues = true; continues && !octets.empty(); octets.remove_prefix(1)) {
        const auto octet = static_cast<std::uint8_t>(octets.front());
        arc = AppendDigit(arc, HighBit, octet % HighBit);
        continues = octet >= HighBit;
    }
    return arc;
}

std::string DecodeOid(std::string_view octets) {
    if (octets.empty()) {
        return {};
    }
    const TOidArc firstTwo = ReadOidArc(octets);
    const TOidArc first = std::min<TOidArc>(firstTwo / 40, 2);
    std::string dotted = ArcToDecimal(first) + '.' + ArcToDecimal(firstTwo - 40 * first);
    while (!octets.empty()) {
        dotted.append(1, '.').append(ArcToDecimal(ReadOidArc(octets)));
    }
    return dotted;
}

std::string DecodeOidHex(std::string_view hex) {
    return DecodeOid(TDerCursor::OverHex(hex).Bytes());
}
