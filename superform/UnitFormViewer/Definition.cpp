// How the viewer works through a form definition.

#include <QPointer>

#include "core/UnitUtils/Strings.h"
#include "platform/system/Prompts.h"
#include "superform/TFormElement.h"
#include "superform/TRunStep.h"
#include "superform/TSuperFormEngine.h"
#include "superform/UnitFormViewer/ElementTrees.h"
#include "superform/UnitFormViewer/TAnchors.h"
#include "superform/UnitFormViewer/TConfiguration.h"
#include "superform/UnitFormViewer/TElementList.h"
#include "superform/UnitFormViewer/TFormDefinitionParser.h"
#include "superform/UnitFormViewer/TFormViewer.h"
#include "superform/UnitSuForm/Documents.h"
#include "widgets/LightPalette.h"
#include "widgets/UnitUtils/Colors.h"

namespace {

bool NamesColor(std::string_view name) {
    return name.ends_with("Color") || name.ends_with("Background");
}

}  // namespace

void TFormViewer::LoadDefinition(std::string_view text) {
    const QPointer<TFormViewer> alive(this);
    hide();
    const std::unique_ptr<TFormDefinitionParser> parser = CreateFormDefinitionParser(text);
    try {
        int counter = 0;
        for (auto element = parser->NextElement(); alive && element; element = parser->NextElement()) {
            element->Attr("TokenCounter").SetString("T" + std::to_string(++counter));
            BuildElement(std::move(element));
        }
    } catch (const std::exception& error) {
        TRunStep::Spend(TRunCost::Interruption);
        ShowMessageBox(error.what());
    }
    if (alive) {
        FinishDefinition(parser->CalcFields());
    }
}

void TFormViewer::BuildElement(std::unique_ptr<TTree> element) {
    const std::string token = ElementAttribute(*element, "Token");
    if (token == "Configuration") {
        FConfiguration->ApplyConfiguration(*element);
    } else if (token == "Appearance") {
        ApplyAppearance(*element);
    } else if (TSuperFormEngine::Instance().ElementTypes().Find(token)) {
        CreateControl(std::move(element));
    }
}

/// Anchors come last, when the form has the size for which its controls were placed.
void TFormViewer::FinishDefinition(const TXmlDoc* calcFields) {
    if (calcFields) {
        FCalcFields.CopyFrom(*calcFields);
    }
    for (const TFormElement* element : FElements->All()) {
        if (const std::string edges = element->Attribute("Anchors"); !edges.empty()) {
            FAnchors->Add(element->Control(), edges);
        }
    }
    show();
}

void TFormViewer::ApplyAppearance(const TTree& element) {
    for (int i = 0; i < element.Count(TTreeRelation::Attributes); ++i) {
        const std::string value = element.Attr(i).AsString();
        ApplyAppearanceAttribute(ReadAttribute(element.Attr(i).Name(), value));
    }
}

void TFormViewer::ApplyAppearanceAttribute(const TAttribute& attribute) {
    static const TAttributeTable<TFormViewer> table{
        {"Ctl3D", [](auto& self, auto& a) { self.FCtl3D = a.IsOn; }},
        {"BackColor", [](auto& self, auto& a) { SetBackColor(self, a.Color); }},
        {"ForeColor", [](auto& self, auto& a) { SetForeColor(self, a.Color); }},
        {"MinWidth",
         [](auto& self, auto& a) {
             self.resize(self.size().expandedTo({self.ToPixels(a.Value), 0}));
         }},
        {"Height+", [](auto& self, auto& a) { self.resize(self.size() + QSize(0, self.ToPixels(a.Value))); }},
        {"Language", [](auto& self, auto& a) { self.FConfiguration->SetLanguage(a.Value); }},
        {"Border", [](auto& self, auto& a) { self.setFrameStyle(a.IsOn ? Panel | Raised : NoFrame); }},
    };
    table.Apply(*this, attribute);
    // A control's font size may have anything behind its digits, but not the form's.
    if (attribute.Name != "FontSize" || ParseInteger(attribute.Value)) {
        ApplyFont(*this, attribute);
    }
    // The form is shown when it is complete, whatever it says.
    if (attribute.Name != "Visible") {
        ApplyGeometry(*this, attribute);
    }
}

TAttribute TFormViewer::ReadAttribute(std::string_view name, const std::string& value) {
    TAttribute attribute{name, value, IsFlagOn(value)};
    if (const std::optional<TColorNumber> number = NamesColor(name) ? ParseColorNumber(value) : std::nullopt) {
        UseLightPalette();
        attribute.Color = ToQColor(*number, LightPalette());
    }
    return attribute;
}

void TFormViewer::UseLightPalette() {
    if (!std::exchange(FIsLight, true)) {
        setPalette(LightPalette());
    }
}
