// The script commands that change controls.

#include "core/UnitUtils/CommaText.h"
#include "superform/TRunStep.h"
#include "superform/UnitSuForm/TSuperFormMacro.h"
#include "superform/UnitSuForm/TSuperFormMacros.h"
#include "superform/UnitSuForm/macros/BuiltInMacros.h"

namespace {

class TSuperFormMacroScriptCommandGeneral : public TSuperFormMacroScriptCommand {
public:
    void ExecuteNode(const TXmlDoc& node) override {
        const std::string value = ValueOf(node);
        Apply(node, node.PeekAttributeText("Component"), value);
        for (const std::string& name : ParseCommaText(node.PeekAttributeText("Components"))) {
            if (const TRunStep step; step.IsAllowed()) {
                Apply(node, name, value);
            }
        }
    }

private:
    std::string ValueOf(const TXmlDoc& node) const {
        std::string value = node.PeekAttributeText("Value");
        if (const std::string& expression = node.PeekAttributeText("Expression");
            value.empty() && !expression.empty()) {
            value = Viewer()->EvaluateExpression(expression);
        }
        if (const std::string& resource = node.PeekAttributeText("Resource"); value.empty() && !resource.empty()) {
            value = GetStringValue(resource).value_or("");
        }
        return value;
    }

    void Apply(const TXmlDoc& node, const std::string& name, const std::string& value) const {
        QWidget* control = Viewer() ? Viewer()->FindControlByName(name) : nullptr;
        if (!control) {
            return;
        }
        TRunStep::Spend(control->findChildren<QWidget*>().size() / 8);  // whatever is done to it reaches them all
        const std::string& word = node.Name();
        if (word == "Show" || word == "Hide") {
            control->setVisible(word == "Show");
        } else if (word == "Enable" || word == "Disable") {
            control->setEnabled(word == "Enable");
        } else if (word == "Set") {
            Set(*control, node.PeekAttributeText("Property"), value);
        }
    }

    void Set(QWidget& control, const std::string& property, const std::string& value) const {
        TRunStep::SpendOnText(value.size());
        property.empty() ? Viewer()->SetControlValue(control, value)
                         : Viewer()->ApplyAttribute(control, property, value);
    }
};

class TSuperFormMacroScriptCommandRegion : public TSuperFormMacroScriptCommand {
public:
    void ExecuteNode(const TXmlDoc& node) override {
        std::vector<QWidget*> controls = Viewer()->ControlsIn(*Viewer());
        TRunStep::Spend(controls.size() / 16);
        std::erase_if(controls, [&node](const QWidget* control) {
            return !Spans(node, "Left", "Width", control->x()) || !Spans(node, "Top", "Height", control->y());
        });
        for (std::size_t next = 0; next < controls.size(); ++next) {
            QWidget& control = *controls[next];
            control.setEnabled(node.Name() == "EnableRegion");
            if (Viewer()->IsPlainPanel(control)) {
                std::ranges::copy(Viewer()->ControlsIn(control), std::back_inserter(controls));
            }
        }
        TRunStep::Spend(controls.size() / 16);
    }

private:
    static bool Spans(const TXmlDoc& node, std::string_view start, std::string_view length, int position) {
        const std::int64_t first = node.PeekAttribute(start).GetAsInteger();
        return position >= first && position <= first + node.PeekAttribute(length).GetAsInteger();
    }
};

}  // namespace

void RegisterControlCommands() {
    RegisterSuperFormMacro<TSuperFormMacroScriptCommandGeneral>("Script.Show", "Script.Hide", "Script.Enable",
                                                                "Script.Disable", "Script.Set");
    RegisterSuperFormMacro<TSuperFormMacroScriptCommandRegion>("Script.EnableRegion", "Script.DisableRegion");
}
