#pragma once

#include <algorithm>
#include <span>
#include <string_view>

/// A row of a table that says what the report calls an object identifier.
struct TOidName {
    std::string_view Oid;
    std::string_view Name;
};

/// Empty when the table lacks the identifier.
inline std::string_view NameOfOid(std::string_view oid, std::span<const TOidName> table) {
    const auto row = std::ranges::find(table, oid, &TOidName::Oid);
    return row == table.end() ? std::string_view() : row->Name;
}
