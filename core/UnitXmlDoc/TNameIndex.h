#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/UnitUtils/Unicode.h"

class TXmlDoc;

/// From a name, in any letter case, to one child.
class TNameIndex {
public:
    void Point(std::string_view name, TXmlDoc& child) { FChildren.insert_or_assign(AnsiLowerCase(name), &child); }
    void Forget(std::string_view name) { FChildren.erase(AnsiLowerCase(name)); }

    TXmlDoc* Find(std::string_view name) const {
        const auto found = FChildren.find(AnsiLowerCase(name));
        return found == FChildren.end() ? nullptr : found->second;
    }

private:
    std::unordered_map<std::string, TXmlDoc*> FChildren;
};
