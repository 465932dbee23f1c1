#include "superform/UnitFormViewer/ScriptCommands.h"

#include "superform/TRunStep.h"
#include "superform/TSuperFormEngine.h"
#include "superform/UnitFormViewer/ElementTrees.h"
#include "superform/UnitSuForm/TSuperFormMacro.h"
#include "superform/UnitSuForm/TSuperFormMacros.h"

namespace {

class TSuperFormMacroScriptCommandStore : public TSuperFormMacroScriptCommand {
public:
    void ExecuteNode(const TXmlDoc& node) override {
        std::string value = node.PeekAttributeText("Value");
        if (const std::string& expression = node.PeekAttributeText("Expression");
            value.empty() && !expression.empty()) {
            value = Viewer()->EvaluateExpression(expression);
        }
        if (Viewer()) {
            TXmlDoc& field = Viewer()->CalcFields().ChildNamed(node.PeekAttributeText("Var"));
            field.SetAttributeText("Type", "Literal");
            field.SetAttributeText("Value", std::move(value));
        }
    }
};

class TSuperFormMacroScriptCommandSelectAreaManager : public TSuperFormMacroScriptCommand {
public:
    void ExecuteNode(const TXmlDoc& node) override {
        Viewer()->SetSelectRegionMode(node.Name() == "EnableSelectRegion");
    }
};

/// Adds the command's first child to the form on screen and to its definition. Without a definition it does nothing.
class TSuperFormMacroScriptCommandCreate : public TSuperFormMacroScriptCommand {
public:
    void ExecuteNode(const TXmlDoc& node) override {
        const TRunStep step(ControlCost);
        if (!step.IsAllowed() || !FormDefinition()) {
            return;
        }
        TXmlDoc element;
        element.CopyFrom(node.Peek(0));
        if (element.Name().empty()) {
            element.SetName("Panel");  // a node without a name would be saved as an end tag
        }
        if (node.PeekAttributeText("InSelectedRegion") == "1") {
            PlaceInRegion(element, Viewer()->SelectedRegion());
        }
        GenerateNames(element, node);
        TRunStep::SpendOnText(element.SaveToString().size());
        Viewer()->CreateControl(DynamicElementTree(element));
        if (TXmlDoc* form = FormDefinition()) {
            form->Item("Definition").AddCopy(element);
            Viewer()->Changed();
        }
    }

private:
    static constexpr int ControlCost = 20;

    static void PlaceInRegion(TXmlDoc& element, const QRect& region) {
        for (const auto& [name, pixels] : {std::pair{"Left", region.x()},
                                           {"Top", region.y()},
                                           {"Width", region.width()},
                                           {"Height", region.height()}}) {
            element.Attribute(name).SetAsInteger(pixels);
        }
    }

    void GenerateNames(TXmlDoc& element, const TXmlDoc& command) const {
        const bool makesField = command.PeekAttributeText("MakeField") == "1";
        const bool makesName = command.PeekAttributeText("MakeName") == "1";
        if (!makesField && !makesName) {
            return;
        }
        TXmlDoc& counter = FormDefinition()->Item("Definition").Attribute("AutoIncr");
        counter.SetAsInt64(std::int64_t{counter.GetAsInteger()} + 1);
        if (makesField) {
            element.SetAttributeText("FieldName", "DynFld" + counter.Text());
        }
        if (makesName) {
            element.SetAttributeText("Name", "Dyn" + counter.Text());
        }
    }

    /// The tag stands as it is, so one in another letter case makes a plain panel.
    static std::unique_ptr<TTree> DynamicElementTree(const TXmlDoc& element) {
        std::unique_ptr<TTree> tree = NewElementTree(element.Name());
        const int number = TSuperFormEngine::Instance().NextDynamicControl();
        SetElementAttribute(*tree, "TokenCounter", "TDyn" + std::to_string(number));
        SetElementAttributes(*tree, element);
        return tree;
    }
};

/// Takes the element of a name out of the form on screen and out of its definition.
class TSuperFormMacroScriptCommandDelete : public TSuperFormMacroScriptCommand {
public:
    TSuperFormMacroScriptCommandDelete() : TSuperFormMacroScriptCommand(TMacroKind::Both) {}

    void Execute() override { Delete(MacroArgs().Value("Component")); }
    void ExecuteNode(const TXmlDoc& node) override { Delete(node.PeekAttributeText("Component")); }

private:
    void Delete(const std::string& name) const {
        TXmlDoc* form = FormDefinition();
        if (name.empty() || !form) {
            return;
        }
        TXmlDoc& elements = form->Item("Definition");
        elements.DeleteNode(elements.FindByAttribute("Name", name));
        if (QWidget* control = Viewer()->FindControlByName(name)) {
            Viewer()->DeleteControl(*control);
        }
        Viewer()->Changed();
    }
};

}  // namespace

void RegisterViewerScriptCommands() {
    RegisterSuperFormMacro<TSuperFormMacroScriptCommandStore>("Script.Store");
    RegisterSuperFormMacro<TSuperFormMacroScriptCommandSelectAreaManager>("Script.EnableSelectRegion",
                                                                          "Script.DisableSelectRegion");
    RegisterSuperFormMacro<TSuperFormMacroScriptCommandCreate>("Script.Create");
    RegisterSuperFormMacro<TSuperFormMacroScriptCommandDelete>("Script.Delete", "Delete");
}
