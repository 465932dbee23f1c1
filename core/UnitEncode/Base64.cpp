#include "core/UnitEncode/Base64.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/TCharSet.h"
#include "core/UnitEncode/EDecodeError.h"
#include "core/UnitUtils/Strings.h"

namespace {

constexpr std::string_view Base64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view Cen64Alphabet = "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmno";
constexpr std::size_t LineLength = 76;

constexpr TCharSet Base64Characters = TCharSet(Base64Alphabet) | TCharSet("=");
constexpr std::array<std::uint8_t, 256> Base64Values = [] {
    std::array<std::uint8_t, 256> values{};
    for (std::size_t value = 0; value < Base64Alphabet.size(); ++value) {
        values[static_cast<unsigned char>(Base64Alphabet[value])] = static_cast<std::uint8_t>(value);
    }
    return values;
}();

/// The zero bytes that complete the last group of three.
std::size_t PadCount(std::string_view bytes) {
    return (3 - bytes.size() % 3) % 3;
}

/// Four characters for every three bytes.
std::string EncodeGroups(std::string_view bytes, std::string_view alphabet) {
    const auto byteAt = [bytes](std::size_t i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0U; };
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t group = byteAt(i) << 16 | byteAt(i + 1) << 8 | byteAt(i + 2);
        for (const int shift : {18, 12, 6, 0}) {
            text += alphabet[group >> shift & 0x3F];
        }
    }
    return text;
}

/// Three bytes for every four characters, less the padding.
std::string DecodeGroups(std::string_view text, std::size_t padCount, auto valueOf) {
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (; text.size() >= 4; text.remove_prefix(4)) {
        std::uint32_t group = 0;
        for (const unsigned char c : text.substr(0, 4)) {
            group = group << 6 | (valueOf(c) & 0x3FU);
        }
        for (const int shift : {16, 8, 0}) {
            bytes += static_cast<char>(group >> shift);
        }
    }
    bytes.resize(bytes.size() - std::min(padCount, bytes.size()));
    return bytes;
}

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
    std::string text = EncodeGroups(bytes, Base64Alphabet);
    std::fill_n(text.rbegin(), PadCount(bytes), '=');
    return text;
}

std::string EncodeBase64Lines(std::string_view bytes) {
    const std::string oneLine = EncodeBase64(bytes);
    std::string text;
    text.reserve(oneLine.size() + oneLine.size() / LineLength * 2);
    for (std::size_t start = 0; start < oneLine.size(); start += LineLength) {
        text.append(oneLine, start, LineLength).append(start + LineLength <= oneLine.size() ? "\r\n" : "");
    }
    return text;
}

std::string DecodeBase64(std::string_view text) {
    std::string significant(text);
    std::erase_if(significant, [](char c) { return !Base64Characters.Contains(c); });
    significant.resize(significant.size() / 4 * 4);
    const auto padCount = significant.empty() ? 0 : std::count(significant.end() - 2, significant.end(), '=');
    return DecodeGroups(significant, padCount, [](unsigned char c) { return Base64Values[c]; });
}

std::string EncodeCen64(std::string_view bytes) {
    return std::to_string(PadCount(bytes)) + "/" + EncodeGroups(bytes, Cen64Alphabet);
}

std::string DecodeCen64(std::string_view text) {
    if (text.empty() || !Digits.Contains(text.front())) {
        throw EDecodeError("The pad count of a cen64 text is not a digit.");
    }
    const std::size_t padCount = text.front() < '3' ? text.front() - '0' : 0;
    CutToken(text, "/");
    return DecodeGroups(text, padCount, [](unsigned char c) { return c - '0'; });
}
