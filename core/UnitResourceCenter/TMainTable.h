#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitUtils/Strings.h"

/// A program's string table "Main", in the language that the resource centre has when this is made. The enumeration
/// gives names to its numbers.
template <class TText>
class TMainTable {
public:
    // Empty when there is no such entry.
    std::string operator[](TText text) const { return FTable.Get(static_cast<int>(text)); }
    std::string operator[](std::string_view key) const { return FTable.Get(key); }

    std::string Format(TText pattern, std::initializer_list<std::string_view> arguments) const {
        return FormatText((*this)[pattern], arguments);
    }

private:
    TResourceStringTable FTable = ResourceCenter().GetStringTable("Main");
};
