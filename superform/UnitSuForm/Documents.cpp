#include "superform/UnitSuForm/Documents.h"

#include <algorithm>

#include "core/UnitUtils/CommaText.h"
#include "superform/TRunStep.h"
#include "superform/UnitSuForm/TSuperForm.h"

namespace {

bool AppliesTo(const TXmlDoc& rule, const TXmlDoc& document, std::string_view formKey) {
    const std::vector<std::string> classes = ParseCommaText(rule.PeekAttributeText("Classes"));
    return classes.empty() ||
           std::ranges::any_of(classes, [&](const auto& name) { return FormKeyOfClass(document, name) == formKey; });
}

std::string HeaderValue(const TXmlDoc& rule, const TXmlDoc& definition, TXmlDoc& record) {
    const std::string& type = rule.PeekAttributeText("Type");
    if (type == "Literal") {
        return rule.PeekAttributeText("Value");
    }
    if (type == "FormName") {
        return definition.PeekAttributeText("Caption");
    }
    const TXmlDoc* field = type == "FieldValue" ? NodeAt(record, rule.PeekAttributeText("FieldName")) : nullptr;
    return field ? field->Text() : std::string();
}

void AddToHeader(TXmlDoc& header, TXmlDoc& document, TXmlDoc& record) {
    const std::string formKey = record.PeekAttributeText("Form");
    const TXmlDoc* definition = FindSuperFormDefinition(document, formKey);
    if (!definition) {
        return;
    }
    for (const TXmlDoc& rule : definition->Peek("Macros\\AutoHeader").Children()) {
        std::string value = AppliesTo(rule, document, formKey) ? HeaderValue(rule, *definition, record) : "";
        if (!value.empty()) {
            header.SetAttributeText(rule.Name(), std::move(value));
        }
    }
}

}  // namespace

TXmlDoc* FindSuperFormDefinition(TXmlDoc& document, std::string_view key) {
    TXmlDoc* forms = document.TryFindChild("Forms");
    if (!forms || key.empty()) {
        return nullptr;
    }
    TXmlDoc* definition = forms->FindByAttribute("Key", key);
    return definition ? definition : forms->FindByAttribute("Caption", key);
}

void LoadDocument(TXmlDoc& document, std::string_view text) {
    TRunStep::SpendOnText(text.size());
    if (!document.TryLoadFromString(text)) {
        TRunStep::Spend(TRunCost::Interruption);
        document.LoadFromString(text);  // once more, for its message
    }
}

TXmlDoc* NodeAt(TXmlDoc& root, std::string_view path) try {
    return path.empty() ? nullptr : &root.Item(path);
} catch (const EConvertError&) {
    return nullptr;
}

const TXmlDoc* PeekNodeAt(const TXmlDoc& root, std::string_view path) try {
    return path.empty() ? nullptr : &root.Peek(path);
} catch (const EConvertError&) {
    return nullptr;
}

const std::string& FormKeyOfClass(const TXmlDoc& document, std::string_view className) {
    return document.Peek("Macros\\Classes").PeekAttributeText(className);
}

void BuildAutoHeader(TXmlDoc& document) {
    if (document.Peek("Macros\\Header").PeekAttributeText("AutoBuild") != "1") {
        return;
    }
    TXmlDoc& header = document.Item("Macros\\Header");
    header.CopyFrom(TXmlDoc("Header"));
    header.SetAttributeText("AutoBuild", "1");
    if (TXmlDoc* data = document.TryFindChild("Data")) {
        for (TXmlDoc& record : data->Children()) {
            AddToHeader(header, document, record);
        }
    }
}
