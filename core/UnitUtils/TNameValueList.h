#pragma once

#include <string>
#include <string_view>
#include <vector>

/// A list of texts, of which those of the form "name=value" can be found by their name, in any letter case.
class TNameValueList {
public:
    TNameValueList() = default;
    explicit TNameValueList(std::vector<std::string> items) : FItems(std::move(items)) {}

    static TNameValueList FromCommaText(std::string_view text);
    std::string CommaText() const;

    const std::vector<std::string>& Items() const { return FItems; }
    void Add(std::string item) { FItems.push_back(std::move(item)); }

    /// That of the first item of this name; empty when there is none.
    std::string Value(std::string_view name) const;

    /// Replaces the item in its place, or appends one. An empty value removes it.
    void SetValue(std::string_view name, std::string_view value);

    bool operator==(const TNameValueList&) const = default;

private:
    std::vector<std::string> FItems;
};
