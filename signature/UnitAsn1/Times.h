#pragma once

#include <string>
#include <string_view>

/// UTCTime has two digits for the year, GeneralizedTime four.
enum class TYearDigits { Two = 2, Four = 4 };

/// The characters of a time, such as "240305170709Z", from the full form of a date-time text in UTC.
std::string EncodeDerTime(std::string_view utcText, TYearDigits yearDigits);

/// The date-time text, in local time with its zone, of the characters of a time without their final "Z". A fraction of
/// seconds is dropped. Empty for a moment that the calendar does not have.
std::string DecodeDerTime(std::string_view characters, TYearDigits yearDigits);
