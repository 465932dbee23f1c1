#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/UnitUtils/DateTime.h"

class QString;

/// The locale's short date with the year in full, as a format of Qt's.
QString LocaleDatePattern();

// Moments as the user reads and types them. All are empty for a moment outside the calendar.

/// The locale's short date with the year in full, its time with seconds, and both.
std::string DateToLocaleText(TDateTime moment);
std::string TimeToLocaleText(TDateTime moment);
std::string DateTimeToLocaleText(TDateTime moment);

/// Writes a moment by a display format such as "dd/mm/yyyy hh:nn"; an empty format means `DateTimeToLocaleText`.
///
/// In either case: d to dddd are the day and its names, m to mmmm the month, yy and yyyy the year, h and hh the hour,
/// n and nn (or m and mm after an hour) the minute, s and ss the second, z and zzz the millisecond, am/pm the half of
/// the day, and c, ddddd and t the locale's date and time, date, and time. Text in quotes stands as it is.
std::string FormatDateTime(std::string_view format, TDateTime moment);

/// Reads a date, a time, or a date and a time in the locale's short form.
std::optional<TDateTime> LocaleTextToDateTime(std::string_view text);

/// A stored date-time text as the user should see it; empty when it is empty or unreadable.
std::string FormatStoredDateTime(std::string_view text, std::string_view format = {});

/// Rewrites a stored or typed text in the given kind; empty when it is empty or unreadable.
std::string NormalizeDateTimeText(std::string_view text, TDateTimeKind kind = TDateTimeKind::Default);
