#include "core/UnitUtils/CommaText.h"

#include <algorithm>

#include "core/UnitUtils/Strings.h"

namespace {

bool EndsItem(char c) {
    return IsBlank(c) || c == ',';
}

void SkipBlanks(std::string_view& text) {
    text.remove_prefix(std::ranges::find_if_not(text, IsBlank) - text.begin());
}

/// From behind the opening quote. Without a closing one the item runs to the end.
std::string CutQuoted(std::string_view& text) {
    std::string value(CutToken(text, "\""));
    while (CutChar(text, '"')) {
        value += '"';
        value += CutToken(text, "\"");
    }
    return value;
}

std::string CutItem(std::string_view& text) {
    if (CutChar(text, '"')) {
        return CutQuoted(text);
    }
    std::string item(text.begin(), std::ranges::find_if(text, EndsItem));
    text.remove_prefix(item.size());
    return item;
}

std::string QuotedIfNeeded(const std::string& item) {
    const bool plain = std::ranges::none_of(item, [](char c) { return EndsItem(c) || c == '"'; });
    return plain ? item : '"' + ReplaceAll(item, "\"", "\"\"") + '"';
}

}  // namespace

std::string ToCommaText(std::span<const std::string> items) {
    if (items.size() == 1 && items.front().empty()) {
        return "\"\"";
    }
    std::string text;
    for (const std::string& item : items) {
        text += &item == items.data() ? "" : ",";
        text += QuotedIfNeeded(item);
    }
    return text;
}

std::vector<std::string> ParseCommaText(std::string_view text) {
    std::vector<std::string> items;
    SkipBlanks(text);
    for (bool afterComma = false; afterComma || !text.empty(); SkipBlanks(text)) {
        items.push_back(CutItem(text));
        SkipBlanks(text);
        afterComma = CutChar(text, ',');
    }
    return items;
}
