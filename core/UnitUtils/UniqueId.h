#pragma once

#include <cstdint>
#include <string>

#include "core/UnitUtils/DateTime.h"

enum class TIdForm {
    Time,  ///< 12 base-36 characters: seconds since 2000, the millisecond, a counter and a random digit
    Guid,  ///< 32 upper-case hexadecimal digits
};

/// A moment of 0 means now.
std::string NewUniqueId(TIdForm form, TDateTime moment = 0);

/// The value in the digits 0-9 and A-Z. A width above 0 pads on the left with "0" and keeps the last characters.
std::string ToBase36(std::uint32_t value, std::size_t width = 0);
