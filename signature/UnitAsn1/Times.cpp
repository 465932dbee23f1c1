#include "signature/UnitAsn1/Times.h"

#include <array>
#include <span>

#include "core/UnitUtils/DateTime.h"
#include "core/UnitUtils/Strings.h"

namespace {

/// Where the digits from the year to the second stand in "2024-03-05 14:07:09.045".
constexpr std::array<std::size_t, 14> DigitPositions{0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18};

TDateTimeFields ReadFields(std::string_view characters, TYearDigits yearDigits) {
    const auto next = [&characters](std::size_t length) {
        const std::string_view digits = characters.substr(0, length);
        characters.remove_prefix(digits.size());
        return ParseInteger(digits).value_or(0);
    };
    int year = next(static_cast<std::size_t>(yearDigits));
    if (yearDigits == TYearDigits::Two) {
        year += year < 50 ? 2000 : 1900;  // RFC 5280, 4.1.2.5.1
    }
    return {.Year = year, .Month = next(2), .Day = next(2), .Hour = next(2), .Minute = next(2), .Second = next(2)};
}

}  // namespace

std::string EncodeDerTime(std::string_view utcText, TYearDigits yearDigits) {
    const auto yearLength = static_cast<std::size_t>(yearDigits);
    std::string characters;
    for (const std::size_t position : std::span(DigitPositions).subspan(4 - yearLength)) {
        characters += position < utcText.size() ? utcText[position] : '0';
    }
    characters += 'Z';
    return characters;
}

std::string DecodeDerTime(std::string_view characters, TYearDigits yearDigits) {
    const std::optional<TDateTime> utc = EncodeDateTime(ReadFields(characters, yearDigits));
    if (!utc) {
        return {};
    }
    const TDateTime local = *utc - TimeZoneBiasAsDateTime();
    std::string text = DateTimeToText(TDateTimeKind::Default, local);
    // East of Greenwich, the last second of 9999, which stands for "never expires", has no local date.
    return text.empty() ? DateTimeToText(TDateTimeKind::Utc, local) : std::move(text);
}
