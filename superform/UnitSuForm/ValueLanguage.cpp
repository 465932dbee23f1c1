// The literals, names and functions that macros find in their arguments.

#include <QDate>

#include "core/UnitUtils/LocaleDateTime.h"
#include "core/UnitUtils/LocaleNumbers.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"
#include "superform/TRunStep.h"
#include "superform/UnitSuForm/TSuperFormMacro.h"

namespace {

/// A result may be the next call, and so on in a circle.
constexpr int MaxFunctionRounds = 100;

std::string CutKeyword(std::string_view& text, std::string_view delimiter) {
    return UpperCase(Trim(CutToken(text, delimiter)));
}

std::string_view ArgumentsOf(std::string_view call) {
    CutToken(call, "(");
    return CutToken(call, ")");
}

/// 0 for a text that is no date.
TDateTime ReadDate(std::string_view text) {
    auto date = static_cast<TDateTime>(LocaleTextToFloat(text).value_or(0));
    date = date != 0 ? date : LocaleTextToDateTime(text).value_or(0);
    return date != 0 ? date : TextToDateTime(text);
}

std::optional<TDateTime> AddMonths(TDateTime date, std::int64_t months) {
    constexpr std::int64_t WholeCalendar = 120'000;
    std::optional<TDateTimeFields> fields = DecodeDateTime(date);
    if (!fields || std::abs(months) > WholeCalendar) {
        return std::nullopt;
    }
    QDate(fields->Year, fields->Month, fields->Day)
        .addMonths(static_cast<int>(months))
        .getDate(&fields->Year, &fields->Month, &fields->Day);
    return EncodeDateTime(*fields);
}

std::optional<TDateTime> AddUnits(TDateTime date, std::int64_t count, std::string_view unit) {
    if (unit == "MONTH" || unit == "YEAR") {
        return AddMonths(date, unit == "YEAR" ? 12 * count : count);
    }
    return unit == "DAY" ? date + static_cast<TDateTime>(count) : date;
}

std::optional<std::string> WriteDate(TDateTime date, std::string_view format) {
    if (format == "USER") {
        return DateTimeToLocaleText(date);
    }
    if (format == "NUMBER") {
        return FloatToLocaleText(date);
    }
    return format == "LAYER" ? std::optional(DateTimeToText(TDateTimeKind::Default, date)) : std::nullopt;
}

/// Ignores case in every alphabet. Empty when the result is too long.
std::string Substitute(const QString& text, const QString& find, const QString& replacement) {
    QString result;
    qsizetype done = 0;
    for (qsizetype at = 0; (at = text.indexOf(find, done, Qt::CaseInsensitive)) >= 0; done = at + find.size()) {
        result.append(QStringView(text).sliced(done, at - done)).append(replacement);
        if (std::cmp_greater(result.size(), TSuperFormMacro::MaxFunctionResult)) {
            return {};
        }
    }
    return ToText(result.append(QStringView(text).sliced(done)));
}

std::optional<std::string> ApplyFunction(const TSuperFormMacro& macro, std::string_view call) {
    std::string_view rest = call;
    const std::string name = CutKeyword(rest, "(");
    if (name == "CONCAT") {
        return macro.EvalConcat(call);
    }
    if (name == "SUBST") {
        return macro.EvalSubst(call);
    }
    return name == "DATE" ? macro.EvalDate(call) : std::nullopt;
}

}  // namespace

std::optional<std::string> TSuperFormMacro::ResolveResourceRef(std::string_view text) const {
    std::string_view rest = text;
    return CutKeyword(rest, "(") == "RESOURCE" ? GetStringValue(Trim(ArgumentsOf(text))) : std::string(text);
}

std::string TSuperFormMacro::ResolveOperand(std::string_view operand) const {
    operand = Trim(operand);
    if (operand.starts_with('"') || operand.starts_with('\'')) {
        return std::string(operand.size() < 3 ? "" : operand.substr(1, operand.size() - 2));
    }
    return operand.empty() ? std::string() : GetStringValue(operand).value_or("");
}

std::string TSuperFormMacro::EvalConcat(std::string_view call) const {
    std::string result;
    for (const std::string_view operand : SplitList(ArgumentsOf(call), ",")) {
        result += ResolveOperand(operand);
        if (result.size() > MaxFunctionResult) {
            return {};
        }
    }
    return result;
}

std::optional<std::string> TSuperFormMacro::EvalDate(std::string_view call) const {
    std::string_view rest = call;
    CutToken(rest, "(");
    const TDateTime date = ReadDate(ResolveOperand(CutToken(rest, " ")));
    const bool subtracts = CutKeyword(rest, " ") == "SUB";
    const std::int64_t count = ParseInteger(CutToken(rest, " ")).value_or(0);
    const std::optional<TDateTime> result = AddUnits(date, subtracts ? -count : count, CutKeyword(rest, " "));
    if (date == 0 || !result) {
        return std::nullopt;
    }
    return WriteDate(*result, CutKeyword(rest, ")")).value_or(std::string(call));
}

std::string TSuperFormMacro::EvalSubst(std::string_view call) const {
    std::string_view arguments = ArgumentsOf(call);
    const std::string text = ResolveOperand(CutToken(arguments, ","));
    const std::string find = ResolveOperand(CutToken(arguments, ","));
    const std::string replacement = ResolveOperand(arguments);

    // At worst the search compares all of the one text at each place of the other.
    const std::size_t work = text.size() * find.size() / 64;
    TRunStep::SpendOnText(work);
    if (work > MaxFunctionResult) {
        return {};
    }
    return find.empty() ? text : Substitute(ToQString(text), ToQString(find), ToQString(replacement));
}

std::optional<std::string> TSuperFormMacro::EvalFunctions(std::string_view text) const {
    std::optional<std::string> result;
    for (int round = 0; round < MaxFunctionRounds; ++round) {
        const TRunStep step;
        if (!step.IsAllowed()) {
            break;
        }
        std::optional<std::string> next = ApplyFunction(*this, result ? *result : text);
        if (!next || next == result) {
            return result;
        }
        TRunStep::SpendOnText(next->size());
        result = std::move(next);
    }
    return std::string();
}
