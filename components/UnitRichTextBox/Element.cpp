#include "components/UnitRichTextBox/Registration.h"
#include "components/UnitRichTextBox/TRichEditCustomized.h"
#include "components/UnitRichTextBox/TRichTextBox.h"
#include "superform/Attributes.h"
#include "superform/TElementTypes.h"
#include "superform/TFormElement.h"
#include "superform/UnitFormViewer/TFormViewer.h"

namespace {

class TRichTextElement final : public TComponentElementOf<TRichTextBox> {
public:
    explicit TRichTextElement(TFormViewer& viewer) : TComponentElementOf(viewer) {}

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
};

}  // namespace

void RegisterRichTextElement(TElementTypes& types) {
    types.Register<TRichTextElement>("RTF");
}
