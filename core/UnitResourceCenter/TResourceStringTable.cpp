#include "core/UnitResourceCenter/TResourceStringTable.h"

#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"

TResourceStringTable::TResourceStringTable(std::string key, std::string_view text) : FKey(std::move(key)) {
    const std::string lines = ReplaceAll(text, "\r", "\n");
    for (const std::string_view line : SplitList(lines, "\n")) {
        if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
            FValues.try_emplace(AnsiLowerCase(line.substr(0, equals)), line.substr(equals + 1));
        }
    }
}

std::string TResourceStringTable::Get(std::string_view id) const {
    const auto found = FValues.find(AnsiLowerCase(id));
    if (found == FValues.end()) {
        return {};
    }
    std::string value = ReplaceAllIgnoringCase(found->second, "{cr}", "\r\n");
    value = ReplaceAllIgnoringCase(value, "{tab}", "\t");
    return ReplaceAllIgnoringCase(value, "{space}", " ");
}

std::string TResourceStringTable::Get(int id) const {
    return Get(ZeroPad(id, 4));
}
