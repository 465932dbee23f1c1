#include "core/UnitEncode/Hex.h"

#include <algorithm>

#include "core/TCharSet.h"
#include "core/UnitUtils/Strings.h"

namespace {

// Arithmetic in place of tables, so that the compiler can work on many bytes at once.

constexpr char DigitOf(unsigned char nibble) {
    return static_cast<char>(nibble + (nibble < 10 ? '0' : 'A' - 10));
}

constexpr unsigned char NibbleOf(unsigned char digit) {
    return static_cast<unsigned char>((digit + (digit > '9' ? 9 : 0)) & 0x0F);
}

}  // namespace

void EncodeHex(std::string_view bytes, char* digits) {
    for (const unsigned char byte : bytes) {
        *digits++ = DigitOf(byte >> 4);
        *digits++ = DigitOf(byte & 0x0F);
    }
}

void DecodeHex(std::string_view hex, char* bytes) {
    const char* digits = hex.data();
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        bytes[i] = static_cast<char>(NibbleOf(digits[2 * i]) << 4 | NibbleOf(digits[2 * i + 1]));
    }
}

void AppendHex(std::string& text, std::string_view bytes) {
    const std::size_t start = text.size();
    text.resize(start + 2 * bytes.size());
    EncodeHex(bytes, &text[start]);
}

std::string BytesToHex(std::string_view bytes) {
    std::string hex;
    AppendHex(hex, bytes);
    return hex;
}

std::string HexToBytes(std::string_view hex) {
    std::string bytes(hex.size() / 2, '\0');
    DecodeHex(hex, bytes.data());
    return bytes;
}

void DecodeHexInPieces(std::string_view hex, const std::function<void(std::string_view piece)>& take) {
    std::string piece;
    for (; hex.size() >= 2; hex.remove_prefix(2 * piece.size())) {
        piece.resize(std::min(hex.size() / 2, HexPieceSize));
        DecodeHex(hex.substr(0, 2 * piece.size()), piece.data());
        take(piece);
    }
}

bool IsUpperHex(std::string_view text) {
    unsigned char strangers = 0;
    for (const char c : text) {
        strangers |= static_cast<unsigned char>(c - '0') > 9 && static_cast<unsigned char>(c - 'A') > 5;
    }
    return strangers == 0;
}

void KeepHexDigits(std::string& text) {
    std::erase_if(text, [](char c) { return !HexDigits.Contains(c); });
    text = UpperCase(text);
}
