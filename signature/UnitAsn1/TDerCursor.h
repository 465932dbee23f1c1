#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Reads octets that it does not own, and never past their end. They are spelled in hexadecimal, or come as they are.
class TDerCursor {
public:
    TDerCursor() = default;

    /// Digits may be of either case. A pair that is no number is the octet 0, and an odd last digit is no octet.
    static TDerCursor OverHex(std::string_view hex) { return {hex.data(), hex.size() / 2, true}; }
    static TDerCursor OverBytes(std::string_view bytes) { return {bytes.data(), bytes.size(), false}; }

    /// The number of octets left.
    std::uint64_t Size() const { return FSize; }
    bool Empty() const { return FSize == 0; }

    /// The octet that far ahead; 0 past the end.
    std::uint8_t Peek(std::uint64_t offset = 0) const;

    std::uint8_t TakeOctet() { return Take(1).Peek(); }

    /// The next octets, or as many of them as there are.
    TDerCursor Take(std::uint64_t count);

    /// What is left, in upper-case digits alone, so that equal octets always make equal texts.
    std::string Hex() const;
    std::string Bytes() const;

    /// True when what is left begins with the octets of that text.
    bool StartsWith(std::string_view hex) const;

private:
    TDerCursor(const char* data, std::uint64_t size, bool isHex) : FData(data), FSize(size), FIsHex(isHex) {}

    std::string_view Characters() const { return {FData, FIsHex ? 2 * FSize : FSize}; }

    const char* FData = nullptr;
    std::uint64_t FSize = 0;
    bool FIsHex = false;
};
