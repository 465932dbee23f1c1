#pragma once

#include <string>
#include <string_view>

#include <QHash>

#include "core/UnitUtils/Unicode.h"

class TXmlDoc;

/// From a name, in any letter case, to one child.
class TNameIndex {
public:
    explicit TNameIndex(int expectedNames) { FChildren.reserve(expectedNames); }

    void Point(std::string_view name, TXmlDoc& child) { FChildren.emplace(AnsiLowerCase(name), &child); }
    void Forget(std::string_view name) { FChildren.remove(AnsiLowerCase(name)); }
    TXmlDoc* Find(std::string_view name) const { return FChildren.value(AnsiLowerCase(name)); }

private:
    QHash<std::string, TXmlDoc*> FChildren;
};
