#include "core/UnitUtils/Strings.h"

#include <algorithm>
#include <charconv>

#include "core/UnitUtils/Unicode.h"

namespace {

constexpr std::size_t NotFound = std::string_view::npos;

bool SameLetter(char a, char b) {
    return UpperCase(a) == UpperCase(b);
}

template <class TNumber>
std::optional<TNumber> ParseDecimal(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    TNumber number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && stop == end ? std::optional(number) : std::nullopt;
}

/// Replaces the occurrences of `part` that `find` gives for the rest of the text.
std::string Replace(std::string_view text, std::string_view part, std::string_view replacement, auto find) {
    std::string result;
    for (std::size_t at = 0; !part.empty() && (at = find(text)) != NotFound; text.remove_prefix(at + part.size())) {
        result.append(text.substr(0, at)).append(replacement);
    }
    return result.append(text);
}

}  // namespace

std::string UpperCase(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), [](char c) { return UpperCase(c); });
    return result;
}

std::string LowerCase(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), [](char c) { return LowerCase(c); });
    return result;
}

int CompareText(std::string_view a, std::string_view b) {
    const auto [inA, inB] = std::ranges::mismatch(a, b, SameLetter);
    const int byteOfA = inA == a.end() ? -1 : static_cast<unsigned char>(UpperCase(*inA));
    const int byteOfB = inB == b.end() ? -1 : static_cast<unsigned char>(UpperCase(*inB));
    return byteOfA - byteOfB;
}

bool SameText(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, SameLetter);
}

bool StartsWithText(std::string_view text, std::string_view prefix) {
    return SameText(text.substr(0, prefix.size()), prefix);
}

std::size_t FindText(std::string_view text, std::string_view part, std::size_t from) {
    const auto found = std::ranges::search(text.substr(std::min(from, text.size())), part, SameLetter);
    return found.empty() ? NotFound : static_cast<std::size_t>(found.data() - text.data());
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
    return ParseDecimal<std::int32_t>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return ParseDecimal<std::int64_t>(text);
}

std::string ZeroPad(std::int64_t number, std::size_t width) {
    const std::string padded = std::string(width, '0') + std::to_string(number);
    return padded.substr(padded.size() - width);
}

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
    std::string text;
    const auto* next = arguments.begin();
    while (!pattern.empty()) {
        const std::string_view pair = pattern.substr(0, 2);
        const bool isPlaceholder = SameText(pair, "%s") || SameText(pair, "%d");
        if (!isPlaceholder) {
            text += pattern.front();
        } else if (next != arguments.end()) {
            text += *next++;
        }
        pattern.remove_prefix(isPlaceholder || pair == "%%" ? 2 : 1);
    }
    return text;
}

bool CutChar(std::string_view& text, char c) {
    const bool found = text.starts_with(c);
    text.remove_prefix(found ? 1 : 0);
    return found;
}

std::string_view CutToken(std::string_view& text, std::string_view delimiter) {
    const std::size_t at = delimiter.empty() ? NotFound : text.find(delimiter);
    const std::string_view token = text.substr(0, at);
    text.remove_prefix(at == NotFound ? text.size() : at + delimiter.size());
    return token;
}

std::string CutToken(std::string& text, std::string_view delimiter) {
    std::string_view rest = text;
    std::string token(CutToken(rest, delimiter));
    text.erase(0, text.size() - rest.size());
    return token;
}

std::vector<std::string_view> SplitList(std::string_view list, std::string_view separator) {
    std::vector<std::string_view> items;
    while (!list.empty()) {
        items.push_back(CutToken(list, separator));
    }
    return items;
}

void AppendWithSeparator(std::string& list, std::string_view item, std::string_view separator) {
    if (!item.empty()) {
        list.append(list.empty() ? "" : separator).append(item);
    }
}

int CountListItems(std::string_view list, std::string_view value, std::string_view separator) {
    const auto counts = [&](std::string_view item) { return value.empty() || AnsiSameText(item, value); };
    return static_cast<int>(std::ranges::count_if(SplitList(list, separator), counts));
}

int CountOccurrences(std::string_view part, std::string_view text) {
    int count = 0;
    for (std::size_t at = 0; !part.empty() && (at = text.find(part, at)) != NotFound; at += part.size()) {
        ++count;
    }
    return count;
}

std::string ReplaceAll(std::string_view text, std::string_view part, std::string_view replacement) {
    return Replace(text, part, replacement, [part](std::string_view rest) { return rest.find(part); });
}

std::string ReplaceAllIgnoringCase(std::string_view text, std::string_view part, std::string_view replacement) {
    return Replace(text, part, replacement, [part](std::string_view rest) { return FindText(rest, part); });
}

std::string ReplaceFirst(std::string_view text, std::string_view part, std::string_view replacement) {
    std::string result(text);
    const std::size_t at = part.empty() ? NotFound : text.find(part);
    return at == NotFound ? result : result.replace(at, part.size(), replacement);
}

std::string ReplaceEachChar(std::string_view text, std::string_view characters, std::string_view replacement) {
    std::string result(text);
    for (const char& c : characters) {
        result = ReplaceAllIgnoringCase(result, {&c, 1}, replacement);
    }
    return result;
}

std::string SubText(std::string_view text, std::int64_t start, std::int64_t count, TLetterCase letterCase) {
    const std::int64_t size = std::ssize(text);
    const std::int64_t from = std::max<std::int64_t>(start > 0 ? start : size + start, 1) - 1;
    const std::int64_t begin = std::clamp<std::int64_t>(count < 0 ? from + count : from, 0, size);
    const std::int64_t end = count < 0 ? std::min(from, size) : count == 0 ? size : begin + std::min(count, size);
    const std::string_view part = text.substr(begin, end - begin);
    switch (letterCase) {
    case TLetterCase::Upper: return UpperCase(part);
    case TLetterCase::Lower: return LowerCase(part);
    default: return std::string(part);
    }
}

THostPort SplitHostPort(std::string_view text, int defaultPort) {
    if (text.starts_with(':')) {
        return {std::string(text), defaultPort};
    }
    const std::string_view host = CutToken(text, ":");
    return {std::string(host), ParseInteger(text).value_or(defaultPort)};
}

bool IsPlaceholderHost(std::string_view host) {
    if (host.ends_with('.')) {
        host.remove_suffix(1);
    }
    return SameText(host.substr(host.rfind('.') + 1), "invalid");
}
