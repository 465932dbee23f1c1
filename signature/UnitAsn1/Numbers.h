#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Integers, lengths and object identifiers (X.690, 8.1.3, 8.3 and 8.19). The encoders answer hexadecimal.

inline std::string EncodeOctet(std::uint8_t octet) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    return {digits[octet >> 4], digits[octet & 0x0F]};
}

/// The content of an INTEGER, in the fewest octets.
std::string EncodeDerInteger(std::int64_t value);

/// The value of up to eight content octets; 0 for none.
std::int64_t DecodeDerInteger(std::string_view octets);

std::string EncodeDerLength(std::uint64_t count);

/// Wide enough for an identifier made of a UUID. A larger arc reads as the largest value: were it to wrap, a stranger's
/// identifier could pass for a known one.
__extension__ using TOidArc = unsigned __int128;

std::string EncodeOidArc(TOidArc arc);

/// The content of an OBJECT IDENTIFIER. An arc that is no number counts as 0.
std::string EncodeOid(std::string_view dotted);

/// Reads and removes one subidentifier. The end of the octets ends it too.
TOidArc ReadOidArc(std::string_view& octets);

/// The dotted text of an identifier's content, given as octets or as hexadecimal.
std::string DecodeOid(std::string_view octets);
std::string DecodeOidHex(std::string_view hex);
