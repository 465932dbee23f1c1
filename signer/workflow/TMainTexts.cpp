#include "signer/workflow/TMainTexts.h"

#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitVersion.h"

namespace signer {

TMainTexts::TMainTexts() : FTable(ResourceCenter().GetStringTable("Main")) {}

std::string TMainTexts::Format(TText pattern, std::initializer_list<std::string_view> arguments) const {
    return FormatText((*this)[pattern], arguments);
}

std::string VersionText() {
    return ProgramVersionText("%d.%.2d");
}

std::string ReleaseNumber() {
    return ProgramVersionText("%i%i%d%i");
}

}  // namespace signer
