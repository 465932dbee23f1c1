#include "components/UnitComponent/ComponentTexts.h"

#include "core/UnitResourceCenter/TResourceCenter.h"

TResourceStringTable ComponentTexts(std::string_view table, int language) {
    return ResourceCenter().GetStringTable(table, LanguageCode(language));
}
