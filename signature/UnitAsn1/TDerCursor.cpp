#include "signature/UnitAsn1/TDerCursor.h"

#include <algorithm>

#include "core/TCharSet.h"
#include "core/UnitEncode/Hex.h"

namespace {

char OctetOf(std::string_view pair) {
    char octet = 0;
    if (HexDigits.Contains(pair[0]) && HexDigits.Contains(pair[1])) {
        DecodeHex(pair, &octet);
    }
    return octet;
}

}  // namespace

std::uint8_t TDerCursor::Peek(std::uint64_t offset) const {
    if (offset >= FSize) {
        return 0;
    }
    return FIsHex ? OctetOf(Characters().substr(2 * offset, 2)) : Characters()[offset];
}

TDerCursor TDerCursor::Take(std::uint64_t count) {
    const TDerCursor taken(FData, std::min(count, FSize), FIsHex);
    FData += taken.Characters().size();
    FSize -= taken.FSize;
    return taken;
}

std::string TDerCursor::Hex() const {
    if (!FIsHex) {
        return BytesToHex(Characters());
    }
    return IsUpperHex(Characters()) ? std::string(Characters()) : BytesToHex(Bytes());
}

std::string TDerCursor::Bytes() const {
    if (!FIsHex) {
        return std::string(Characters());
    }
    std::string bytes(FSize, '\0');
    std::ranges::generate(bytes, [rest = *this]() mutable { return static_cast<char>(rest.TakeOctet()); });
    return bytes;
}

bool TDerCursor::StartsWith(std::string_view hex) const {
    const TDerCursor prefix = OverHex(hex);
    bool same = prefix.Size() <= FSize;
    for (std::uint64_t offset = 0; same && offset < prefix.Size(); ++offset) {
        same = Peek(offset) == prefix.Peek(offset);
    }
    return same;
}
