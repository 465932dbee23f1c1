#include "core/UnitUtils/DateTime.h"

#include <chrono>
#include <cmath>

#include "core/UnitUtils/Strings.h"
#include "platform/system/Clock.h"

namespace chrono = std::chrono;

namespace {

constexpr chrono::sys_days DayZero = chrono::year(1899) / 12 / 30;
constexpr TDateTime FirstMoment = -693593;  // 0001-01-01
constexpr TDateTime EndOfTime = 2958466;    // 10000-01-01

TDateTime ToDays(chrono::milliseconds duration) {
    return static_cast<double>(duration.count()) / MillisecondsPerDay;
}

bool InRange(int value, int first, int last) {
    return value >= first && value <= last;
}

std::optional<chrono::milliseconds> CalendarDay(const TDateTimeFields& f) {
    if (!InRange(f.Year, 1, 9999) || !InRange(f.Month, 1, 12) || !InRange(f.Day, 1, 31)) {
        return std::nullopt;
    }
    const chrono::year_month_day date = chrono::year(f.Year) / f.Month / f.Day;
    return date.ok() ? std::optional<chrono::milliseconds>(chrono::sys_days(date) - DayZero) : std::nullopt;
}

std::optional<chrono::milliseconds> DayOrDuration(const TDateTimeFields& f) {
    if (f.Year != 0 && f.Month != 0 && f.Day != 0) {
        return CalendarDay(f);
    }
    return chrono::days(f.Year * 365 + f.Month * 30 + f.Day);
}

std::optional<chrono::milliseconds> TimeOfDay(const TDateTimeFields& f) {
    if (!InRange(f.Hour, 0, 23) || !InRange(f.Minute, 0, 59) || !InRange(f.Second, 0, 59) ||
        !InRange(f.Millisecond, 0, 999)) {
        return std::nullopt;
    }
    return chrono::hours(f.Hour) + chrono::minutes(f.Minute) + chrono::seconds(f.Second) +
           chrono::milliseconds(f.Millisecond);
}

/// Writes the number's last digits over those of the text that end before `end`.
void PutDigits(std::string& text, std::size_t end, int number) {
    for (; number > 0; number /= 10) {
        text[--end] = static_cast<char>('0' + number % 10);
    }
}

std::string FullForm(const TDateTimeFields& f) {
    std::string text;
    text.reserve(30);  // with room for a zone
    text = "0000-00-00 00:00:00.000";
    PutDigits(text, 4, f.Year);
    PutDigits(text, 7, f.Month);
    PutDigits(text, 10, f.Day);
    PutDigits(text, 13, f.Hour);
    PutDigits(text, 16, f.Minute);
    PutDigits(text, 19, f.Second);
    PutDigits(text, 23, f.Millisecond);
    return text;
}

std::string BiasSuffix() {
    const int bias = TimeZoneBias();
    return bias == 0 ? " Z" : (bias > 0 ? " Z+" : " Z") + std::to_string(bias);
}

TDateTimeFields ReadFields(std::string_view text) {
    const auto number = [text](std::size_t position, std::size_t length) {
        return position < text.size() ? ParseInteger(text.substr(position, length)).value_or(0) : 0;
    };
    if (text.size() == 12 && text[2] == ':' && text[5] == ':' && text[8] == '.') {
        return {0, 0, 0, number(0, 2), number(3, 2), number(6, 2), number(9, 3)};
    }
    return {number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2), number(20, 3)};
}

TDateTime ReadMoment(std::string_view text, TDateTimeKind kind) {
    chrono::minutes zoneShift(0);
    if (const std::size_t zone = text.find('Z'); zone != std::string_view::npos) {
        zoneShift = chrono::minutes(ParseInteger(text.substr(zone + 1)).value_or(0)) - chrono::minutes(TimeZoneBias());
        text = Trim(text.substr(0, zone));
    }
    const TDateTimeFields fields = ReadFields(text);
    const auto day = kind == TDateTimeKind::Time ? chrono::milliseconds(0) : DayOrDuration(fields);
    const auto time = kind == TDateTimeKind::Date ? chrono::milliseconds(0) : TimeOfDay(fields);
    return !text.empty() && day && time ? ToDays(*day + *time + zoneShift) : 0;
}

TDateTime FallbackMoment(TDateTimeFallback fallback, TDateTime given) {
    switch (fallback) {
    case TDateTimeFallback::Empty: return EmptyDate;
    case TDateTimeFallback::Now: return Now();
    case TDateTimeFallback::Given: return given;
    default: return 0;
    }
}

}  // namespace

std::optional<TDateTime> EncodeDateTime(const TDateTimeFields& fields) {
    const auto day = CalendarDay(fields);
    const auto time = TimeOfDay(fields);
    return day && time ? std::optional(ToDays(*day + *time)) : std::nullopt;
}

std::optional<TDateTimeFields> DecodeDateTime(TDateTime moment) {
    const bool inCalendar = moment >= FirstMoment && moment < EndOfTime - ToDays(chrono::milliseconds(1)) / 2;
    if (!inCalendar) {
        return std::nullopt;
    }
    const auto exact = DayZero + chrono::milliseconds(DateTimeToMilliseconds(moment));
    const chrono::sys_days day = chrono::floor<chrono::days>(exact);
    const chrono::year_month_day date(day);
    const chrono::hh_mm_ss time(exact - day);
    return TDateTimeFields{static_cast<int>(date.year()),
                           static_cast<int>(static_cast<unsigned>(date.month())),
                           static_cast<int>(static_cast<unsigned>(date.day())),
                           static_cast<int>(time.hours().count()),
                           static_cast<int>(time.minutes().count()),
                           static_cast<int>(time.seconds().count()),
                           static_cast<int>(time.subseconds().count())};
}

TDateTime Now() {
    return ToDays(UtcNow() - chrono::minutes(TimeZoneBias()) - DayZero);
}

TDateTime MinutesToDateTime(std::int64_t minutes) {
    return ToDays(chrono::minutes(minutes));
}

TDateTime TimeZoneBiasAsDateTime() {
    return MinutesToDateTime(TimeZoneBias());
}

TDateTime LocalToUtc(TDateTime moment) {
    return moment + TimeZoneBiasAsDateTime();
}

std::int64_t DateTimeToMilliseconds(TDateTime duration) {
    return std::llround(duration * MillisecondsPerDay);
}

std::uint32_t TicksSince(std::uint32_t start) {
    return TickCount() - start;
}

std::string DateTimeToText(TDateTimeKind kind, TDateTime moment) {
    const auto fields = DecodeDateTime(kind == TDateTimeKind::Utc ? LocalToUtc(moment) : moment);
    if (moment == EmptyDate || !fields) {
        return {};
    }
    std::string text = FullForm(*fields);
    switch (kind) {
    case TDateTimeKind::Date: return text.substr(0, 10);
    case TDateTimeKind::Time: return text.substr(11);
    case TDateTimeKind::Default:
    case TDateTimeKind::WithBias: return std::move(text) + BiasSuffix();
    case TDateTimeKind::Utc: return std::move(text) + " Z";
    default: return text;
    }
}

TDateTime TextToDateTime(std::string_view text, TDateTimeFallback fallback, TDateTimeKind kind, TDateTime given) {
    if (const TDateTime moment = ReadMoment(text, kind); moment != 0) {
        return moment;
    }
    const TDateTime moment = FallbackMoment(fallback, given);
    switch (kind) {
    case TDateTimeKind::Date: return std::floor(moment);
    case TDateTimeKind::Time: return moment - std::floor(moment);
    default: return moment;
    }
}

std::string DateTimeToUtcText(TDateTime moment) {
    return DateTimeToText(TDateTimeKind::Full, LocalToUtc(moment));
}

std::string NowAsUtcText() {
    return DateTimeToUtcText(Now());
}

std::string TextToUtcText(std::string_view text) {
    return DateTimeToUtcText(TextToDateTime(text));
}
