#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// A moment as days since 1899-12-30, the fraction being the time of day; local time unless said otherwise. A duration
/// is a number of days too.
using TDateTime = double;

/// 0100-01-01, which stands for no date at all and is written as the empty text.
inline constexpr TDateTime EmptyDate = -657434;

inline constexpr std::int64_t MillisecondsPerDay = 86'400'000;

/// The forms of the one text in which documents store moments. Any other number writes as `Full`.
enum class TDateTimeKind {
    Default = 0,   ///< as `WithBias`
    Full = 1,      ///< 2024-03-05 14:07:09.045
    Date = 2,      ///< 2024-03-05
    Time = 3,      ///< 14:07:09.045
    WithBias = 4,  ///< 2024-03-05 14:07:09.045 Z+180
    Utc = 5,       ///< 2024-03-05 17:07:09.045 Z
};

/// What `TextToDateTime` answers for a text that reads as 0, as an empty or unreadable one does.
enum class TDateTimeFallback { Zero = 0, Empty = 1, Now = 2, Given = 3 };

struct TDateTimeFields {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Millisecond = 0;
};

/// None when a field is out of range, or the moment lies outside the years 1 to 9999.
std::optional<TDateTime> EncodeDateTime(const TDateTimeFields& fields);
std::optional<TDateTimeFields> DecodeDateTime(TDateTime moment);

/// Derived from UTC and the bias, so that converting it back always gives the true UTC.
TDateTime Now();

TDateTime MinutesToDateTime(std::int64_t minutes);
TDateTime TimeZoneBiasAsDateTime();
TDateTime LocalToUtc(TDateTime moment);
std::int64_t DateTimeToMilliseconds(TDateTime duration);

/// Milliseconds from a `TickCount` until now, also when the counter has wrapped in between.
std::uint32_t TicksSince(std::uint32_t start);

/// Empty for the empty date and for a moment outside the calendar.
std::string DateTimeToText(TDateTimeKind kind, TDateTime moment);

/// Reads any of the forms into local time. A date whose year, month or day is zero is a duration, of 365 days a year
/// and 30 a month. The kinds `Date` and `Time` read only that half.
TDateTime TextToDateTime(std::string_view text, TDateTimeFallback fallback = TDateTimeFallback::Zero,
                         TDateTimeKind kind = TDateTimeKind::Default, TDateTime given = 0);

/// The `Full` form in UTC. Such texts compare as their moments do.
std::string DateTimeToUtcText(TDateTime moment);
std::string NowAsUtcText();
std::string TextToUtcText(std::string_view text);
