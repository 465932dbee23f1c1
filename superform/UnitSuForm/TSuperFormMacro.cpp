#include "superform/UnitSuForm/TSuperFormMacro.h"

#include "superform/TRunStep.h"

void TSuperFormMacro::Init(TSuperForm& form, TFormViewer& viewer, TNameValueList* params, TNameValueList* macroArgs) {
    FForm = &form;
    FViewer = &viewer;
    FParams = params ? params : &FOwnParams;
    FMacroArgs = macroArgs ? macroArgs : &FOwnMacroArgs;
}

TXmlDoc* TSuperFormMacro::FormDefinition() const {
    if (!FForm || !FViewer) {
        return nullptr;
    }
    TXmlDoc* definition = FForm->FindFormDefinition(FViewer->FormCaption);
    return definition ? definition : FForm->FindFormDefinition(FViewer->Info.Value("FormID"));
}

TValueAnswer TSuperFormMacro::QueryValue(const TValueQuery& query) const {
    TValueAnswer answer = FViewer ? FViewer->QueryValue(query) : TValueAnswer();
    return answer || !FForm ? answer : FForm->QueryValue(query);
}

std::optional<std::string> TSuperFormMacro::GetStringValue(std::string_view name) const {
    std::optional<std::string> text = AnswerAs<std::string>(QueryValue({.Name = name}));
    TRunStep::SpendOnText(text ? text->size() : 0);
    return text;
}
