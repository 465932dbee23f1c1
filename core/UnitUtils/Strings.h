#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Helpers for 8-bit text. Letter case here means A to Z alone; Unicode.h has the forms that know every alphabet.

constexpr char UpperCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char LowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

/// Below, at or above 0 as `a` sorts before, with or after `b`, ignoring case.
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);

/// The order of `CompareText`, for the keys of sets and maps that ignore case.
struct TTextLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return CompareText(a, b) < 0; }
};
bool StartsWithText(std::string_view text, std::string_view prefix);

/// The position of the first occurrence of `part` at or after `from`, ignoring case; `npos` when there is none.
std::size_t FindText(std::string_view text, std::string_view part, std::size_t from = 0);

/// True for a blank or a control character.
constexpr bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

/// The text without the blanks and control characters at its ends.
std::string_view Trim(std::string_view text);

/// A decimal number with an optional sign, after optional blanks; none for anything else or on overflow.
std::optional<std::int32_t> ParseInteger(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);

/// The number padded on the left with "0" and cut to its last `width` characters.
std::string ZeroPad(std::int64_t number, std::size_t width);

/// Puts the arguments in the places of "%s" and "%d", in order; "%%" is a percent sign. Patterns come from string
/// tables that an update can replace, so one that does not fit its arguments is harmless.
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> arguments);

/// Removes that character from the front, and answers whether it stood there.
bool CutChar(std::string_view& text, char c);

/// Removes and answers the part before the first delimiter, which goes too; the whole text when there is none.
std::string CutToken(std::string& text, std::string_view delimiter);
std::string_view CutToken(std::string_view& text, std::string_view delimiter);

/// The items that `CutToken` would give until the list is empty. They point into the list.
std::vector<std::string_view> SplitList(std::string_view list, std::string_view separator);

/// Appends an item that is not empty, behind a separator when the list is not empty.
void AppendWithSeparator(std::string& list, std::string_view item, std::string_view separator);

/// The number of items that equal the value in any letter case, or of all items when the value is empty.
int CountListItems(std::string_view list, std::string_view value, std::string_view separator);

/// The number of occurrences that do not overlap; 0 when either text is empty.
int CountOccurrences(std::string_view part, std::string_view text);

std::string ReplaceAll(std::string_view text, std::string_view part, std::string_view replacement);
std::string ReplaceAllIgnoringCase(std::string_view text, std::string_view part, std::string_view replacement);
std::string ReplaceFirst(std::string_view text, std::string_view part, std::string_view replacement);

/// Replaces each of the characters in turn, ignoring case.
std::string ReplaceEachChar(std::string_view text, std::string_view characters, std::string_view replacement);

enum class TLetterCase { Keep = 0, Upper = 1, Lower = 2 };

/// A part of the text. `start` counts from 1, or from the end when it is 0 (the last byte) or below. A negative `count`
/// takes the bytes before the start, and 0 takes the rest.
std::string SubText(std::string_view text, std::int64_t start, std::int64_t count,
                    TLetterCase letterCase = TLetterCase::Keep);

struct THostPort {
    std::string Host;
    int Port = 0;

    bool operator==(const THostPort&) const = default;
};

/// Splits "host:port". The default stands in for a port that is missing or is no number.
THostPort SplitHostPort(std::string_view text, int defaultPort);

/// True for a name under ".invalid", where the endpoints lie that an installation has not set. Such a name never
/// resolves, and must not be looked up (RFC 6761, 6.4).
bool IsPlaceholderHost(std::string_view host);
