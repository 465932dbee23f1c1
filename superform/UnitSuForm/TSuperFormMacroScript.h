#pragma once

#include "superform/UnitSuForm/TSuperFormMacro.h"

/// Runs the scripts of a form: for an event, for the command "CallScript", and as the base of the commands that run
/// further commands.
class TSuperFormMacroScript : public TSuperFormMacro {
public:
    explicit TSuperFormMacroScript(TMacroKind kind = TMacroKind::Both) : TSuperFormMacro(kind) {}

    void Execute() override;
    void ExecuteNode(const TXmlDoc& node) override;

    /// Runs the children of an element that is no part of the form's document, which a command might replace. Skips
    /// those that are no commands, and ends with the viewer.
    void RunScriptNode(const TXmlDoc& script) const;

private:
    void RunScript(std::string_view name) const;
    void ExpandScript(TXmlDoc& script) const;
};
