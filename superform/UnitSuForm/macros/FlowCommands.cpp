// The script commands that choose what runs, and that answer the viewer and the host.

#include <algorithm>

#include "core/UnitUtils/CommaText.h"
#include "core/UnitUtils/Strings.h"
#include "superform/TRunStep.h"
#include "superform/UnitSuForm/TSuperFormMacroScript.h"
#include "superform/UnitSuForm/TSuperFormMacros.h"
#include "superform/UnitSuForm/macros/BuiltInMacros.h"

namespace {

class TSuperFormMacroScriptCommandCase : public TSuperFormMacroScript {
public:
    TSuperFormMacroScriptCommandCase() : TSuperFormMacroScript(TMacroKind::ScriptCommand) {}

    void ExecuteNode(const TXmlDoc& node) override {
        if (!SameText(node.Name(), "Else")) {
            RunScriptNode(Holds(node) ? node : node.Peek("Else"));
        }
    }

private:
    bool Holds(const TXmlDoc& node) const {
        const std::string& value = node.PeekAttributeText("Value");
        const std::string& resourceName = node.PeekAttributeText("Resource");
        const std::string resource = resourceName.empty() ? "" : GetStringValue(resourceName).value_or("");
        if (const std::string& component = node.PeekAttributeText("Component"); !component.empty()) {
            return ControlValue(component) == (value.empty() ? resource : value);
        }
        return (!resourceName.empty() && resource == value) || HoldsForLists(node, value);
    }

    bool HoldsForLists(const TXmlDoc& node, const std::string& value) const {
        const auto hasValue = [&](const std::string& name) { return ControlValue(name).value_or("") == value; };
        const std::vector<std::string> all = ParseCommaText(node.PeekAttributeText("AllComponents"));
        return std::ranges::any_of(ParseCommaText(node.PeekAttributeText("OneComponent")), hasValue) ||
               (!all.empty() && std::ranges::all_of(all, hasValue));
    }

    std::optional<std::string> ControlValue(std::string_view name) const {
        QWidget* control = Viewer() ? Viewer()->FindControlByName(name) : nullptr;
        std::optional<std::string> value = control ? std::optional(Viewer()->GetControlValue(*control)) : std::nullopt;
        TRunStep::SpendOnText(value ? value->size() : 0);
        return value;
    }
};

/// Sets the value of a calculated field. The script goes on.
class TSuperFormMacroScriptCommandReturn : public TSuperFormMacroScriptCommand {
public:
    void ExecuteNode(const TXmlDoc& node) override {
        const std::string& resource = node.PeekAttributeText("Resource");
        const std::optional<std::string> value = resource.empty() ? std::nullopt : GetStringValue(resource);
        if (Viewer()) {
            Viewer()->SetReturnValue(value.value_or(node.PeekAttributeText("Value")));
        }
    }
};

class TSuperFormMacroScriptCommandEvent : public TSuperFormMacroScriptCommand {
public:
    void ExecuteNode(const TXmlDoc& node) override {
        Params() = TNameValueList::FromCommaText(node.PeekAttributeText("ID"));
        MacroArgs() = TNameValueList::FromCommaText(node.PeekAttributeText("Params"));
        Form()->DoHostMacro(*Viewer(), Params(), MacroArgs());
    }
};

/// Writes into the document, so the field is there when the form is next loaded.
class TSuperFormMacroScriptCommandSaveScript : public TSuperFormMacroScriptCommand {
public:
    void ExecuteNode(const TXmlDoc& node) override {
        const std::string& name = node.PeekAttributeText("Var");
        if (TXmlDoc* form = FormDefinition(); form && !name.empty()) {
            TXmlDoc& field = form->Item("Macros\\CalcFields").ChildNamed(name);
            field.SetAttributeText("Type", "Script");
            field.SetAttributeText("ScriptName", node.PeekAttributeText("Script"));
            Form()->Changed();
        }
    }
};

}  // namespace

void RegisterFlowCommands() {
    RegisterSuperFormMacro<TSuperFormMacroScriptCommandCase>("Script.Case", "Script.Else");
    RegisterSuperFormMacro<TSuperFormMacroScriptCommandReturn>("Script.Return");
    RegisterSuperFormMacro<TSuperFormMacroScriptCommandEvent>("Script.Event");
    RegisterSuperFormMacro<TSuperFormMacroScriptCommandSaveScript>("Script.SaveScript");
}
