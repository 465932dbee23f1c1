#include "core/UnitResourceCenter/ResourceKeys.h"

#include "core/UnitUtils/Strings.h"

namespace {

std::string KindText(TResourceKind kind) {
    switch (kind) {
    case TResourceKind::Text: return "TXT";
    case TResourceKind::Bitmap: return "BMP";
    case TResourceKind::Icon: return "ICO";
    }
    return {};
}

}  // namespace

std::string_view LanguageCode(int number) {
    switch (number) {
    case 1: return "pt";
    case 2: return "eg";
    case 3: return "sp";
    default: return {};
    }
}

std::string TResourceKey::Text() const {
    return UpperCase(Language + "_" + KindText(Kind) + "_" + Name);
}

std::vector<std::string> TResourceKey::OverrideNames() const {
    const std::string extension = "." + KindText(Kind);
    std::vector names{Text() + ".res", Text() + extension, UpperCase(Language + "_" + Name) + extension};
    if (SameText(Language, NeutralLanguage)) {
        names.push_back(UpperCase(Name) + extension);
    }
    return names;
}
