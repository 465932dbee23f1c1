// What the viewer tells its owner, and asks of it. Each handler is called through a copy, as it may end the viewer.

#include <QPointer>

#include "superform/TFormElement.h"
#include "superform/TRunStep.h"
#include "superform/UnitFormViewer/TFormViewer.h"

namespace {

/// The parameters of an event that has no control: its name, and under that name the macro to run.
TNameValueList MacroRequest(std::string_view eventName, std::string_view macro) {
    TNameValueList params;
    params.SetValue("EventID", eventName);
    params.SetValue(eventName, macro);
    return params;
}

}  // namespace

void TFormViewer::FireControlEvent(const QWidget& control, std::string_view eventName) {
    const TFormElement* element = FindElement(control);
    if (FLoadCount > 0 || !element || element->Attribute(eventName).empty()) {
        return;
    }
    TNameValueList params;
    const TTree& tree = element->Tree();
    for (int i = 0; i < tree.Count(TTreeRelation::Attributes); ++i) {
        if (const std::string value = tree.Attr(i).AsString(); !value.empty()) {
            params.Add(tree.Attr(i).Name() + "=" + value);
            TRunStep::SpendOnText(params.Items().back().size());
        }
    }
    params.SetValue("EventID", eventName);
    SendEvent(params);
}

void TFormViewer::ControlClick(const QWidget& control) {
    try {
        FireControlEvent(control, "OnClick");
    } catch (const std::exception&) {
        // A click whose macro fails has simply done nothing more.
    }
}

void TFormViewer::FireAndChange(const QWidget& control, std::string_view eventName) {
    const QPointer<TFormViewer> alive(this);
    FireControlEvent(control, eventName);
    if (alive) {
        Changed();
    }
}

void TFormViewer::Changed() {
    if (const auto handler = OnChange) {
        handler(*this);
    }
}

void TFormViewer::ExecuteMacro(std::string_view text) {
    if (FLoadCount <= 0) {
        TNameValueList params = MacroRequest("ExecuteMacro", text);
        SendEvent(params);
    }
}

void TFormViewer::RunScript(std::string_view name) {
    ExecuteMacro(TNameValueList({"Macro=Script", "ScriptName=" + std::string(name)}).CommaText());
}

std::string TFormViewer::ResultOfScript(std::string_view name) {
    const QPointer<TFormViewer> alive(this);
    FReturnValue.clear();
    RunScript(name);
    return alive ? FReturnValue : std::string();
}

std::string TFormViewer::EvaluateExpression(std::string_view expression) {
    TNameValueList params;
    params.SetValue("Macro", "ExpressionEvaluator");
    params.SetValue("Expression", expression);
    SendEvent(params);
    return params.Value("Result");
}

void TFormViewer::HolderBeforeClose(const TFormElement& holder) {
    if (const std::string name = holder.Attribute("Name"); !name.empty()) {
        const TNameValueList macro({"Macro=Delete", "Component=" + name});
        TNameValueList params = MacroRequest("ExecuteScript", macro.CommaText());
        SendEvent(params);
    }
}

void TFormViewer::SendEvent(TNameValueList& params) {
    const TRunStep step;
    if (const auto handler = OnEvent; handler && step.IsAllowed()) {
        handler(*this, params);
    }
}
