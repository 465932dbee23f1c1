#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

/// A text of lines such as "0015=Sign" and "0015.URL=...". Of several lines with one name, the first counts.
class TResourceStringTable {
public:
    TResourceStringTable() = default;
    TResourceStringTable(std::string key, std::string_view text);

    const std::string& Key() const { return FKey; }

    /// The value, with "{cr}", "{tab}" and "{space}" replaced; empty when there is none. Names match in any letter
    /// case.
    std::string Get(std::string_view id) const;

    /// The entry that is named by the number's last four digits.
    std::string Get(int id) const;

private:
    std::string FKey;
    std::unordered_map<std::string, std::string> FValues;
};
