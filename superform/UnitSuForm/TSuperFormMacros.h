#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

class TSuperFormMacro;

/// The macros that documents can name, in any letter case. The command of a script element is "Script." and its tag.
class TSuperFormMacros {
public:
    using TMacroClass = std::unique_ptr<TSuperFormMacro> (*)();

    /// The first class of a name keeps it.
    void Add(std::string_view name, TMacroClass macroClass);

    /// None for a name that is empty or unknown.
    TMacroClass Find(std::string_view name) const;

    int Count() const { return static_cast<int>(FClasses.size()); }

private:
    std::map<std::string, TMacroClass> FClasses;
};

/// The registry of the current TSuperFormEngine.
TSuperFormMacros& SuperFormMacros();

/// Registers a class under one or more names:
///
///     RegisterSuperFormMacro<TSuperFormMacroScript>("Script", "Script.CallScript");
template <class TMacro, class... TNames>
void RegisterSuperFormMacro(TNames... names) {
    const auto create = []() -> std::unique_ptr<TSuperFormMacro> { return std::make_unique<TMacro>(); };
    (SuperFormMacros().Add(names, create), ...);
}
