#include "signature/UnitAsn1/TDerCursor.h"

#include <algorithm>

#include "core/TCharSet.h"
#include "core/UnitEncode/Hex.h"
#include "core/UnitUtils/Strings.h"

std::uint8_t TDerCursor::Peek(std::uint64_t offset) const {
    if (offset >= Size()) {
        return 0;
    }
    const std::string_view pair = FHex.substr(2 * offset, 2);
    char octet = 0;
    if (HexDigits.Contains(pair[0]) && HexDigits.Contains(pair[1])) {
        DecodeHex(pair, &octet);
    }
    return static_cast<std::uint8_t>(octet);
}

std::uint8_t TDerCursor::TakeOctet() {
    return Take(1).Peek();
}

TDerCursor TDerCursor::Take(std::uint64_t count) {
    const TDerCursor taken(FHex.substr(0, 2 * std::min(count, Size())));
    FHex.remove_prefix(taken.FHex.size());
    return taken;
}

std::string TDerCursor::Hex() const {
    return IsUpperHex(FHex) ? std::string(FHex) : BytesToHex(Bytes());
}

std::string TDerCursor::Bytes() const {
    if (IsUpperHex(FHex)) {
        return HexToBytes(FHex);
    }
    std::string bytes(Size(), '\0');
    std::ranges::generate(bytes, [rest = *this]() mutable { return static_cast<char>(rest.TakeOctet()); });
    return bytes;
}

bool TDerCursor::StartsWith(std::string_view hex) const {
    return StartsWithText(FHex, hex);
}
