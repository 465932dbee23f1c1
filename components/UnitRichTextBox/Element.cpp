#include "components/UnitRichTextBox/Registration.h"
#include "components/UnitRichTextBox/TRichEditCustomized.h"
#include "components/UnitRichTextBox/TRichTextBox.h"
#include "superform/Attributes.h"
#include "superform/TElementTypes.h"
#include "superform/TFormElement.h"
#include "superform/UnitFormViewer/TFormViewer.h"

namespace {

class TRichTextElement final : public TElementOf<TRichTextBox> {
public:
    explicit TRichTextElement(TFormViewer& viewer) : TElementOf(viewer) {
        Control().OnChange = [this] { Changed(); };
    }

    void ApplyAttribute(const TAttribute& attribute) override {
        static const TAttributeTable<TRichTextElement> table{
            {"Default", [](auto& self, auto& a) { self.Control().SetText(a.Value); }},
            {"BackColor", ApplyBackColor},
            {"Text BackColor",
             [](auto& self, auto& a) {
                 if (a.Color) {
                     self.Control().SetTextBackColor(*a.Color);
                 }
             }},
            {"TabStop", ApplyTabStop},
            {"Locked", [](auto& self, auto& a) { self.Control().SetToolBarAllowed(!a.IsOn); }},
            {"Border", ApplyBorder},
            {"InnerBorder",
             [](auto& self, auto& a) { self.Control().SetInnerBorderStyle(a.IsOn || LeadingNumber(a.Value) == 1); }},
        };
        table.Apply(*this, attribute);
        ApplyFont(Control().Editor(), attribute);
    }

    void SetLanguage(int language) override { Control().SetLanguage(language); }
    std::string GetValue() override { return Control().GetValue(); }
    void SetValue(const std::string& value) override { Control().SetValue(value); }
    void SetReadOnly(bool readOnly) override { Control().SetReadOnly(readOnly); }
};

}  // namespace

void RegisterRichTextElement(TElementTypes& types) {
    types.Register<TRichTextElement>("RTF");
}
