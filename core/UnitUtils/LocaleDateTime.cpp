#include "core/UnitUtils/LocaleDateTime.h"

#include <algorithm>

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"

namespace {

QString TimePattern() {
    QString pattern = QLocale().timeFormat(QLocale::ShortFormat);
    return pattern.contains('s') ? pattern : pattern.replace(QRegularExpression("(.)mm"), "\\1mm\\1ss");
}

/// The moment is labelled UTC only to keep Qt from applying a time zone once more.
std::string Write(const QString& pattern, TDateTime moment) {
    const std::optional<TDateTimeFields> f = DecodeDateTime(moment);
    if (!f) {
        return {};
    }
    const QDateTime value({f->Year, f->Month, f->Day}, {f->Hour, f->Minute, f->Second, f->Millisecond}, Qt::UTC);
    return ToText(QLocale().toString(value, pattern));
}

QString Quoted(QString literal) {
    return literal.isEmpty() ? literal : "'" + literal.replace("'", "''") + "'";
}

/// Qt's pattern for one run of a letter in a display format; none for a run that is literal text.
std::optional<QString> FieldPattern(const QString& run, bool followsHour) {
    const auto upTo = [&run](qsizetype most, char letter) { return QString(std::min(run.size(), most), letter); };
    switch (run.front().toLatin1()) {
    case 'a': return run == "am/pm" ? std::optional<QString>("ap") : std::nullopt;
    case 'c': return LocaleDatePattern() + " " + TimePattern();
    case 'd': return run.size() > 4 ? LocaleDatePattern() : run;
    case 'h': return upTo(2, 'h');
    case 'm': return followsHour ? upTo(2, 'm') : upTo(4, 'M');
    case 'n': return upTo(2, 'm');
    case 's': return upTo(2, 's');
    case 't': return TimePattern();
    case 'y': return run.size() > 2 ? "yyyy" : "yy";
    case 'z': return "zzz";
    default: return std::nullopt;
    }
}

QString ToQtPattern(const QString& format) {
    static const QRegularExpression token(R"((['"])(.*?)(?:\1|$)|am/pm|(.)\3*)",
                                          QRegularExpression::CaseInsensitiveOption);
    QString pattern;
    QString literal;
    bool followsHour = false;
    for (const QRegularExpressionMatch& match : token.globalMatch(format)) {
        const QString run = match.captured().toLower();
        if (const std::optional<QString> field = FieldPattern(run, followsHour)) {
            pattern += Quoted(std::exchange(literal, {})) + *field;
            followsHour = run.startsWith('h');
        } else {
            literal += match.captured(match.hasCaptured(1) ? 2 : 0);
        }
    }
    return pattern + Quoted(literal);
}

/// Users leave out leading zeros and seconds.
QString Lenient(QString pattern) {
    return pattern.replace(QRegularExpression("(?<![dM])([dM])\\1(?![dM])|([hH])\\2"), "\\1\\2");
}

QTime ReadTime(const QString& text) {
    for (const QString& pattern : {Lenient(TimePattern()), Lenient(QLocale().timeFormat(QLocale::ShortFormat)),
                                   QString("H:mm:ss"), QString("H:mm")}) {
        if (const QTime time = QLocale().toTime(text, pattern); time.isValid()) {
            return time;
        }
    }
    return {};
}

TDateTime DaysOf(QTime time) {
    return static_cast<double>(time.msecsSinceStartOfDay()) / MillisecondsPerDay;
}

}  // namespace

/// A signature outlives the century that a two-digit year assumes. The C locale has no date form of its own.
QString LocaleDatePattern() {
    if (QLocale().language() == QLocale::C) {
        return "yyyy-MM-dd";
    }
    return QLocale().dateFormat(QLocale::ShortFormat).replace(QRegularExpression("y+"), "yyyy");
}

std::string DateToLocaleText(TDateTime moment) {
    return Write(LocaleDatePattern(), moment);
}

std::string TimeToLocaleText(TDateTime moment) {
    return Write(TimePattern(), moment);
}

std::string DateTimeToLocaleText(TDateTime moment) {
    return Write(LocaleDatePattern() + " " + TimePattern(), moment);
}

std::string FormatDateTime(std::string_view format, TDateTime moment) {
    return format.empty() ? DateTimeToLocaleText(moment) : Write(ToQtPattern(ToQString(format)), moment);
}

std::optional<TDateTime> LocaleTextToDateTime(std::string_view text) {
    const QString whole = ToQString(Trim(text));
    if (const QTime time = ReadTime(whole); time.isValid()) {
        return DaysOf(time);
    }
    const int lastDateWord = static_cast<int>(LocaleDatePattern().count(' '));
    const QDate date = QLocale().toDate(whole.section(' ', 0, lastDateWord), Lenient(LocaleDatePattern()));
    const QString rest = whole.section(' ', lastDateWord + 1).trimmed();
    const QTime time = rest.isEmpty() ? QTime(0, 0) : ReadTime(rest);
    const std::optional<TDateTime> day = EncodeDateTime({date.year(), date.month(), date.day()});
    return day && time.isValid() ? std::optional(*day + DaysOf(time)) : std::nullopt;
}

std::string FormatStoredDateTime(std::string_view text, std::string_view format) {
    const TDateTime moment = TextToDateTime(text);
    return moment == 0 ? std::string() : FormatDateTime(format, moment);
}

std::string NormalizeDateTimeText(std::string_view text, TDateTimeKind kind) {
    const bool isStoredForm = text.size() >= 8 && text[4] == '-' && text[7] == '-';
    const std::optional<TDateTime> moment =
        isStoredForm ? TextToDateTime(text, TDateTimeFallback::Empty) : LocaleTextToDateTime(text);
    return moment ? DateTimeToText(kind, *moment) : std::string();
}
