#pragma once

#include <optional>
#include <string>
#include <string_view>

// Numbers as the user reads and types them: with the locale's decimal separator, and without one for thousands.

/// A finite number, with an optional sign and exponent, between optional blanks; none for anything else.
std::optional<long double> LocaleTextToFloat(std::string_view text);

/// At most 15 significant digits. A number that would need more, or is below 0.00001, gets an exponent: "1E20".
std::string FloatToLocaleText(long double number);
