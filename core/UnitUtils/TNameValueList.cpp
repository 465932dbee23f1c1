#include "core/UnitUtils/TNameValueList.h"

#include <algorithm>

#include "core/UnitUtils/CommaText.h"
#include "core/UnitUtils/Unicode.h"

namespace {

auto HasName(std::string_view name) {
    return [name](std::string_view item) {
        const std::size_t sign = item.find('=');
        return sign != std::string_view::npos && AnsiSameText(item.substr(0, sign), name);
    };
}

}  // namespace

TNameValueList TNameValueList::FromCommaText(std::string_view text) {
    return TNameValueList(ParseCommaText(text));
}

std::string TNameValueList::CommaText() const {
    return ToCommaText(FItems);
}

std::string TNameValueList::Value(std::string_view name) const {
    const auto item = std::ranges::find_if(FItems, HasName(name));
    return item == FItems.end() ? std::string() : item->substr(item->find('=') + 1);
}

void TNameValueList::SetValue(std::string_view name, std::string_view value) {
    const auto item = std::ranges::find_if(FItems, HasName(name));
    if (!value.empty()) {
        std::string text = std::string(name).append("=").append(value);
        (item == FItems.end() ? FItems.emplace_back() : *item) = std::move(text);
    } else if (item != FItems.end()) {
        FItems.erase(item);
    }
}
