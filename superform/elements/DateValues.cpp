#include "superform/elements/DateValues.h"

#include "core/UnitUtils/LocaleNumbers.h"

std::optional<TDateTime> ReadDateValue(std::string_view value) {
    const auto days = static_cast<TDateTime>(LocaleTextToFloat(value).value_or(0));
    const TDateTime moment = days != 0 ? days : TextToDateTime(value);
    return moment != 0 && DecodeDateTime(moment) ? std::optional(moment) : std::nullopt;
}
