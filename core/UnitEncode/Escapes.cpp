#include "core/UnitEncode/Escapes.h"

#include <algorithm>

#include "core/TCharSet.h"
#include "core/UnitEncode/Hex.h"

using namespace std::string_view_literals;

namespace {

constexpr std::size_t NotFound = std::string_view::npos;
constexpr TCharSet KeptInReferences = Letters | Digits | TCharSet("!$'()*-.@_");
constexpr TCharSet HashEscaped("\0\t\n\r\"#"sv);

/// Copies runs of kept bytes whole, and writes every other byte in hexadecimal between `before` and `after`.
void AppendEscaped(std::string& text, std::string_view bytes, auto isKept, std::string_view before,
                   std::string_view after) {
    while (!bytes.empty()) {
        const auto kept = static_cast<std::size_t>(std::ranges::find_if_not(bytes, isKept) - bytes.begin());
        text.append(bytes.substr(0, kept));
        if (kept == bytes.size()) {
            return;
        }
        AppendHex(text.append(before), bytes.substr(kept, 1));
        text.append(after);
        bytes.remove_prefix(kept + 1);
    }
}

char ByteOf(std::string_view twoDigits) {
    char byte = 0;
    DecodeHex(twoDigits, &byte);
    return byte;
}

}  // namespace

void AppendCharacterReferences(std::string& text, std::string_view bytes) {
    const auto isKept = [](char c) { return KeptInReferences.Contains(c); };
    AppendEscaped(text, bytes, isKept, "&#x", ";");
}

std::optional<std::string> DecodeCharacterReferences(std::string_view text) {
    constexpr std::size_t length = "&#x20;"sv.size();
    text = text.substr(0, text.find('\0'));
    std::string bytes;
    for (std::size_t at = 0; (at = text.find('&')) != NotFound; text.remove_prefix(at + length)) {
        const std::string_view reference = text.substr(at, length);
        if (reference.size() < length || !HexDigits.Contains(reference[3]) || !HexDigits.Contains(reference[4])) {
            return std::nullopt;
        }
        bytes.append(text.substr(0, at)) += ByteOf(reference.substr(3, 2));
    }
    bytes.append(text);
    return bytes;
}

std::string EncodeHashEscapes(std::string_view bytes) {
    const auto isKept = [](char c) { return !HashEscaped.Contains(c); };
    std::string text;
    AppendEscaped(text, bytes, isKept, "#", "");
    return text;
}

std::string DecodeHashEscapes(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t at = 0; (at = text.find('#')) != NotFound && at + 3 <= text.size(); text.remove_prefix(at + 3)) {
        bytes.append(text.substr(0, at)) += ByteOf(text.substr(at + 1, 2));
    }
    bytes.append(text);
    return bytes;
}
