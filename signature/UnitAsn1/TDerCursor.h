#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Reads the octets of a hexadecimal text, which it does not own, and never past their end. Digits may be of either
/// case; a pair that is no number is the octet 0, and an odd last digit is no octet.
class TDerCursor {
public:
    explicit TDerCursor(std::string_view hex) : FHex(hex.substr(0, hex.size() / 2 * 2)) {}

    /// The number of octets left.
    std::uint64_t Size() const { return FHex.size() / 2; }
    bool Empty() const { return FHex.empty(); }

    /// The octet that far ahead; 0 past the end.
    std::uint8_t Peek(std::uint64_t offset = 0) const;

    std::uint8_t TakeOctet();

    /// The next octets, or as many of them as there are.
    TDerCursor Take(std::uint64_t count);

    /// What is left, in upper-case digits alone, so that equal octets always make equal texts.
    std::string Hex() const;
    std::string Bytes() const;

    /// True when what is left begins with the octets of that text.
    bool StartsWith(std::string_view hex) const;

private:
    std::string_view FHex;
};
