#include "core/UnitUtils/LocaleNumbers.h"

#include <array>
#include <charconv>
#include <cmath>

#include <QLocale>

#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"

namespace {

constexpr int SignificantDigits = 15;
constexpr int LowestPlainExponent = -5;

std::string DecimalSeparator() {
    return ToText(QLocale().decimalPoint());
}

std::string Write(long double number, std::chars_format format, int decimals) {
    std::array<char, 64> text{};
    return {text.data(), std::to_chars(text.data(), text.data() + text.size(), number, format, decimals).ptr};
}

std::string WithoutTrailingZeros(std::string digits) {
    if (digits.find('.') != std::string::npos) {
        digits.erase(digits.find_last_not_of('0') + 1);
        digits.erase(digits.find_last_not_of('.') + 1);
    }
    return digits;
}

}  // namespace

std::optional<long double> LocaleTextToFloat(std::string_view text) {
    const std::string separator = DecimalSeparator();
    if (separator != "." && text.find('.') != std::string_view::npos) {
        return std::nullopt;
    }
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    const std::string plain = ReplaceFirst(text, separator, ".");
    long double number = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), number);
    const bool isNumber = error == std::errc() && end == plain.data() + plain.size() && std::isfinite(number);
    return isNumber ? std::optional(number) : std::nullopt;
}

std::string FloatToLocaleText(long double number) {
    if (number == 0) {
        return "0";  // also for minus zero
    }
    std::string rest = Write(number, std::chars_format::scientific, SignificantDigits - 1);
    const std::string mantissa = CutToken(rest, "e");
    const int exponent = ParseInteger(rest).value_or(0);
    const std::string text =
        exponent >= LowestPlainExponent && exponent < SignificantDigits
            ? WithoutTrailingZeros(Write(number, std::chars_format::fixed, SignificantDigits - 1 - exponent))
            : WithoutTrailingZeros(mantissa) + "E" + std::to_string(exponent);
    return ReplaceFirst(text, ".", DecimalSeparator());
}
