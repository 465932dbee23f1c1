// How values move between a record, the controls, and whoever asks for them by name.

#include <algorithm>

#include "core/UnitUtils/LocaleDateTime.h"
#include "platform/system/Prompts.h"
#include "superform/TRunStep.h"
#include "superform/UnitFormViewer/TElementInUse.h"
#include "superform/UnitFormViewer/TElementList.h"
#include "superform/UnitFormViewer/TFormViewer.h"
#include "superform/UnitSuForm/Documents.h"

namespace {

struct TField {
    QPointer<TFormElement> Element;
    std::string Path;
    std::string Value;

    /// The events of one control may delete the next, or the whole form.
    bool IsAlive() const { return Element && Element->Viewer(); }
};

std::string BindingOf(const TFormElement& element) {
    const std::string variable = element.Attribute("Var");
    return variable.empty() ? element.Attribute("FieldName") : variable;
}

std::vector<TField> FieldsOf(const TElementList& elements) {
    std::vector<TField> fields;
    for (TFormElement* element : elements.All()) {
        if (std::string path = BindingOf(*element); !path.empty()) {
            fields.push_back({element, std::move(path)});
        }
    }
    return fields;
}

/// A binding that is no valid path to a field is taken as one name.
TXmlDoc& FieldNode(TXmlDoc& record, const std::string& path) {
    constexpr int MaxSteps = 64;  // every level is indented further, so the text grows with the square of them
    TXmlDoc* node = std::ranges::count(path, '\\') < MaxSteps ? NodeAt(record, path) : nullptr;
    return node && node != &record ? *node : record.ChildNamed(path);
}

/// A field that has others below it does without the counted form, behind which the reader expects the end tag.
void StoreField(TXmlDoc& record, TField& field) {
    TXmlDoc& node = FieldNode(record, field.Path);
    node.SetText(std::move(field.Value));
    if (!node.HasChildren()) {
        node.SetEncType("length");
    }
    for (TXmlDoc* outer = node.Parent(); outer != &record; outer = outer->Parent()) {
        outer->DeleteAttribute("_enctype");
    }
}

/// At the expense of the running step.
void CopyAttributes(const TXmlDoc& source, TXmlDoc& target) {
    TRunStep::Spend(source.AttributeCount() / 16);
    for (const TXmlDoc& attribute : source.Attributes()) {
        TRunStep::SpendOnText(attribute.Name().size() + attribute.Text().size());
        target.AddAttribute(attribute.Name(), attribute.Text());
    }
}

bool IsTextType(std::string_view type) {
    return type == TValueType::String || type == TValueType::RichText;
}

bool IsElementType(std::string_view type) {
    return type == TValueType::Picture || type == TValueType::Grid || type == TValueType::Pager;
}

}  // namespace

std::string TFormViewer::GetControlValue(QWidget& control) {
    TFormElement* element = FindElement(control);
    return element ? TElementInUse(*element)->GetValue() : std::string();
}

void TFormViewer::SetControlValue(QWidget& control, const std::string& value) {
    if (TFormElement* element = FindElement(control)) {
        element->FRefusedValue.reset();
        TElementInUse(*element)->SetValue(value);
    }
}

std::string TFormViewer::GetFieldName(const QWidget& control) const {
    const TFormElement* element = FindElement(control);
    return element ? BindingOf(*element) : std::string();
}

/// The record is read to the end before the first control is set, whose events could change it.
void TFormViewer::LoadData(TXmlDoc& record) {
    FRecordText = record.SaveToString();
    std::vector<TField> fields = FieldsOf(*FElements);
    for (TField& field : fields) {
        field.Value = FieldNode(record, field.Path).Text();
    }
    for (const TField& field : fields) {
        if (field.IsAlive()) {
            LoadValue(*field.Element, field.Value);
        }
    }
}

/// A value that its control refuses is neither lost, nor does it keep the others from being shown.
void TFormViewer::LoadValue(TFormElement& element, const std::string& value) {
    const TElementInUse use(element);
    try {
        SetControlValue(element.Control(), value);
    } catch (const std::exception& error) {
        element.FRefusedValue = value;
        TRunStep::Spend(TRunCost::Interruption);
        ShowMessageBox(error.what());
    }
}

void TFormViewer::SaveData(TXmlDoc& record) {
    const QPointer<TFormViewer> alive(this);
    std::vector<TField> fields = FieldsOf(*FElements);
    for (TField& field : fields) {
        if (field.IsAlive()) {
            const std::optional<std::string>& refused = field.Element->FRefusedValue;
            field.Value = refused ? *refused : GetControlValue(field.Element->Control());
        }
    }
    if (!alive) {
        return;  // and the record may have gone with the form
    }
    if (!FRecordText.empty()) {
        record.TryLoadFromString(FRecordText);
    }
    record.DeleteChildren();
    std::erase_if(fields, [](const TField& field) { return !field.IsAlive(); });
    for (TField& field : fields) {
        StoreField(record, field);
    }
}

void TFormViewer::SetReadOnly(bool readOnly) {
    FReadOnly = readOnly;
    const std::vector<TFormElement*> all = FElements->All();
    for (const QPointer<TFormElement>& element : std::vector<QPointer<TFormElement>>(all.begin(), all.end())) {
        if (element && element->Viewer()) {
            TElementInUse(*element)->SetReadOnly(readOnly || IsFlagOn(element->Attribute("Locked")));
        }
    }
}

TValueAnswer TFormViewer::QueryValue(const TValueQuery& query) {
    TFormElement* element = FElements->FindByAttribute("FieldName", query.Name);
    element = element ? element : FElements->FindByAttribute("Name", query.Name);
    if (!IsTextType(query.ValueType)) {
        return element && IsElementType(query.ValueType) ? TElementInUse(*element)->QueryValue(query) : std::nullopt;
    }
    if (element) {
        return TElementInUse(*element)->GetText();
    }
    if (FCalcFields.HasChild(query.Name)) {
        return EvaluateCalcField(query.Name);
    }
    return query.ValueType == TValueType::String && query.Name == "fCaption" ? TValueAnswer(FormCaption) : std::nullopt;
}

void TFormViewer::CallDataGrid(QWidget& control, std::string_view command, const TXmlDoc& params, TXmlDoc& result) {
    if (TFormElement* element = FindElement(control)) {
        TElementInUse(*element)->Call(command, params, result);
    }
}

std::string TFormViewer::EvaluateCalcField(std::string_view name) {
    const TRunStep step;
    if (!step.IsAllowed()) {
        return {};
    }
    TXmlDoc field;  // a copy, since evaluating it may rewrite the field or end the viewer
    CopyAttributes(FCalcFields.ChildNamed(name), field);
    const std::string& type = field.PeekAttributeText("Type");
    if (type == "FieldValue") {
        const std::string text = AnswerAs<std::string>(QueryValue({field.PeekAttributeText("FieldName")})).value_or("");
        TRunStep::SpendOnText(text.size());
        return field.PeekAttributeText("FieldType") == "Date" ? FormatStoredDateTime(NormalizeDateTimeText(text))
                                                              : text;
    }
    if (type == "Expression") {
        return EvaluateExpression(field.PeekAttributeText("Expression"));
    }
    if (type == "Script") {
        return ResultOfScript(field.PeekAttributeText("ScriptName"));
    }
    return type == "Literal" ? field.PeekAttributeText("Value") : std::string();
}
