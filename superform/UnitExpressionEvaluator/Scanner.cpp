#include <algorithm>
#include <charconv>

#include "core/UnitUtils/Strings.h"
#include "superform/UnitExpressionEvaluator/Arithmetic.h"
#include "superform/UnitExpressionEvaluator/TMathParser.h"

namespace {

constexpr std::string_view Digits = "0123456789";
constexpr std::string_view WordCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
constexpr std::size_t MaxExponentDigits = 4;

/// Removes, and answers, those of the characters that the text begins with.
std::string_view Take(std::string_view& text, std::string_view characters, std::size_t most = std::string_view::npos) {
    const std::string_view taken = text.substr(0, std::min(text.find_first_not_of(characters), most));
    text.remove_prefix(taken.size());
    return taken;
}

}  // namespace

void TMathParser::NextToken() {
    Take(FRest, " ");
    const char first = FRest.empty() ? '\0' : UpperCase(FRest.front());
    if (FRest.empty()) {
        FToken = {TKind::End};
    } else if (first == '.' || (first >= '0' && first <= '9')) {
        FToken = ReadNumber();
    } else if (first >= 'A' && first <= 'Z') {
        FToken = ReadWord();
    } else {
        FToken = ReadSign();
    }
}

TMathParser::TToken TMathParser::ReadNumber() {
    const char* const start = FRest.data();
    const std::string_view whole = Take(FRest, Digits);
    const std::string_view fraction = Take(FRest, ".", 1).empty() ? "" : Take(FRest, Digits);
    if (whole.empty() && fraction.empty()) {
        return {TKind::Bad};
    }
    if (!Take(FRest, "eE", 1).empty()) {
        Take(FRest, "+-", 1);
        Take(FRest, Digits, MaxExponentDigits);
    }
    TToken number{TKind::Number};
    const auto [end, error] = std::from_chars(start, FRest.data(), number.Value);
    if (error != std::errc() || end != FRest.data()) {
        FError = TParseError::BadNumber;
    }
    return number;
}

TMathParser::TToken TMathParser::ReadWord() {
    const std::string_view word = Take(FRest, WordCharacters);
    if (const TMathFunction* function = MatchFunctionName(word)) {
        return {.Kind = TKind::Function, .Function = function};
    }
    return SameText(word, "MOD") ? TToken{TKind::Modulo} : ReadVariable(word);
}

TMathParser::TToken TMathParser::ReadVariable(std::string_view name) const {
    const std::optional<long double> value = OnGetVar ? OnGetVar(name) : std::nullopt;
    return value ? TToken{TKind::Number, *value} : TToken{TKind::Bad};
}

TMathParser::TToken TMathParser::ReadSign() {
    constexpr std::string_view signs = "+-*/^()";
    constexpr std::array kinds{TKind::Plus,  TKind::Minus, TKind::Times, TKind::Divide,
                               TKind::Power, TKind::Open,  TKind::Close};
    const std::size_t position = signs.find(FRest.front());
    FValueError = FRest.front() == '!';
    FRest.remove_prefix(1);
    return {position < kinds.size() ? kinds[position] : TKind::Bad};
}
