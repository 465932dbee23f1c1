#include "superform/UnitSuForm/TSuperFormMacroScript.h"

#include <algorithm>
#include <set>

#include "core/UnitXmlDoc/Walk.h"
#include "superform/TRunStep.h"
#include "superform/UnitSuForm/Documents.h"
#include "superform/UnitSuForm/TSuperFormMacros.h"

namespace {

/// Follows the redirects. None when they run in a circle.
const TXmlDoc* FindScript(const TXmlDoc& scripts, std::string_view name) {
    std::set<const TXmlDoc*> visited;
    const TXmlDoc* script = PeekNodeAt(scripts, name);
    while (script && !script->PeekAttributeText("Redirect").empty()) {
        TRunStep::Spend(1);
        const bool isNew = visited.insert(script).second;
        script = isNew ? PeekNodeAt(scripts, script->PeekAttributeText("Redirect")) : nullptr;
    }
    return script;
}

/// Roughly, in bytes.
std::size_t SizeOf(const TXmlDoc& root) {
    std::size_t size = 0;
    const auto add = [&size](const TXmlDoc& node) { size += 16 + node.Name().size() + node.Text().size(); };
    Walk(root, [&add](const TXmlDoc& node, std::size_t /*depth*/) {
        add(node);
        std::ranges::for_each(node.Attributes(), add);
        return true;
    });
    return size;
}

}  // namespace

void TSuperFormMacroScript::Execute() {
    RunScript(MacroArgs().Value("ScriptName"));
}

void TSuperFormMacroScript::ExecuteNode(const TXmlDoc& node) {
    const std::string& gridName = node.PeekAttributeText("In");
    if (gridName.empty()) {
        RunScript(node.PeekAttributeText("ScriptName"));
    } else if (QWidget* grid = Viewer()->FindControlByName(gridName)) {
        TXmlDoc unused;
        Viewer()->CallDataGrid(*grid, "CallScript", node, unused);
    }
}

void TSuperFormMacroScript::RunScriptNode(const TXmlDoc& script) const {
    for (const TXmlDoc& node : script.Children()) {
        const TRunStep step;
        if (!step.IsAllowed() || !Form() || !Viewer()) {
            return;
        }
        const auto create = SuperFormMacros().Find("Script." + node.Name());
        if (const auto command = create ? create() : nullptr; command && command->Serves(TMacroKind::ScriptCommand)) {
            command->Init(*Form(), *Viewer());
            command->ExecuteNode(node);
        }
    }
}

void TSuperFormMacroScript::RunScript(std::string_view name) const {
    const TXmlDoc* form = FormDefinition();
    if (const TXmlDoc* definition = form ? FindScript(form->Peek("Macros\\Scripts"), name) : nullptr) {
        TXmlDoc script;
        script.CopyFrom(*definition);
        TRunStep::SpendOnText(SizeOf(script));
        ExpandScript(script);
        RunScriptNode(script);
    }
}

/// A script may stand for the text in itself, or for that in a field.
void TSuperFormMacroScript::ExpandScript(TXmlDoc& script) const {
    const std::string& type = script.PeekAttributeText("Type");
    if (type == "Content") {
        LoadDocument(script, std::string(script.Text()));
    } else if (type == "Var") {
        const TValueAnswer text = Viewer()->QueryValue({.Name = script.PeekAttributeText("VarName")});
        LoadDocument(script, AnswerAs<std::string>(text).value_or(""));
    }
}
