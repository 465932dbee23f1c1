#include "superform/UnitSuForm/TSuperFormMacros.h"

#include "core/UnitUtils/Strings.h"
#include "superform/TSuperFormEngine.h"

void TSuperFormMacros::Add(std::string_view name, TMacroClass macroClass) {
    FClasses.emplace(LowerCase(name), macroClass);
}

TSuperFormMacros::TMacroClass TSuperFormMacros::Find(std::string_view name) const {
    const auto found = FClasses.find(LowerCase(name));
    return name.empty() || found == FClasses.end() ? nullptr : found->second;
}

TSuperFormMacros& SuperFormMacros() {
    return TSuperFormEngine::Instance().Macros();
}
