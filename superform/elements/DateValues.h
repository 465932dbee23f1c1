#pragma once

#include <optional>
#include <string_view>

#include "core/UnitUtils/DateTime.h"

/// The moment in a value that is given to a date control: a stored date-time text, or a number of days as an expression
/// gives it. None for an empty or unreadable one.
std::optional<TDateTime> ReadDateValue(std::string_view value);
