// The conversions of a tree's value.

#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "core/UnitTree/TTree.h"
#include "core/UnitUtils/LocaleDateTime.h"
#include "core/UnitUtils/Strings.h"

namespace {

std::int64_t Rounded(double number) {
    return std::abs(number) < 0x1p63 ? std::llround(number) : 0;
}

/// 0 for a text that is no number.
double TextToNumber(std::string_view text) {
    double number = 0;
    const char* end = text.data() + text.size();
    return std::from_chars(text.data(), end, number).ptr == end && std::isfinite(number) ? number : 0;
}

/// Integers are read on their own, as a double would lose the last digits of a long one.
std::int64_t TextToInteger(std::string_view text) {
    const std::optional<std::int64_t> integer = ParseInt64(text);
    return integer ? *integer : Rounded(TextToNumber(text));
}

}  // namespace

std::int64_t TTree::AsInt64() const {
    if (const auto* integer = std::get_if<std::int64_t>(&FValue)) {
        return *integer;
    }
    if (const auto* text = std::get_if<std::string>(&FValue)) {
        return TextToInteger(Trim(*text));
    }
    const auto* moment = std::get_if<TDateTime>(&FValue);
    return moment ? Rounded(*moment) : 0;
}

std::int32_t TTree::AsInteger() const {
    const std::int64_t value = AsInt64();
    return std::in_range<std::int32_t>(value) ? static_cast<std::int32_t>(value) : 0;
}

bool TTree::AsBoolean() const {
    const auto* text = std::get_if<std::string>(&FValue);
    return (text && SameText(Trim(*text), "True")) || AsInt64() != 0 || AsObject<void>() != nullptr;
}

std::string TTree::AsString() const {
    if (const auto* text = std::get_if<std::string>(&FValue)) {
        return *text;
    }
    if (const auto* integer = std::get_if<std::int64_t>(&FValue)) {
        return std::to_string(*integer);
    }
    const auto* moment = std::get_if<TDateTime>(&FValue);
    return moment ? DateTimeToLocaleText(*moment) : std::string();
}

TDateTime TTree::AsDateTime() const {
    if (const auto* moment = std::get_if<TDateTime>(&FValue)) {
        return *moment;
    }
    const auto* text = std::get_if<std::string>(&FValue);
    return text ? TextToDateTime(NormalizeDateTimeText(*text)) : static_cast<TDateTime>(AsInt64());
}
