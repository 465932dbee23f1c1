#include "components/UnitPictavoBox/Registration.h"
#include "components/UnitPictavoBox/TPictavoBox.h"
#include "core/UnitEncode/Encodings.h"
#include "superform/TElementTypes.h"
#include "superform/TFormElement.h"
#include "superform/UnitFormViewer/TFormViewer.h"

namespace {

class TPictavoBoxElement final : public TElementOf<TPictavoBox> {
public:
    explicit TPictavoBoxElement(TFormViewer& viewer) : TElementOf(viewer, {185, 185}) {
        Control().OnChange = [this] { Changed(); };
        Control().OnClick = [this] { Clicked(); };
    }

    TElementKind Kind() const override { return TElementKind::Picture; }

    void ApplyAttribute(const TAttribute& attribute) override {
        static const TAttributeTable<TPictavoBoxElement> table{
            {"Default", [](auto& self, const auto& a) { self.LoadDefault(a.Value); }},
            {"BackColor", [](auto& self, const auto& a) { self.WithColor(a, &TPictavoBox::SetBackColor); }},
            {"Locked", [](auto& self, const auto& a) { self.Control().SetLocked(a.IsOn); }},
            {"Toolbar Background", [](auto& self, const auto& a) { self.WithColor(a, &TPictavoBox::SetToolBarColor); }},
            {"Show Toolbar", [](auto& self, const auto& a) { self.Control().SetToolBar(a.IsOn); }},
            {"Border", [](auto& self, const auto& a) { self.Control().SetInnerBorderStyle(a.IsOn); }},
            {"ShowToolbarToogler", [](auto& self, const auto& a) { self.ShowToggler(a.IsOn); }},
            {"TabStop", ApplyTabStop},
            {"OnClick", [](auto& self, const auto&) { self.Control().setCursor(Qt::PointingHandCursor); }},
        };
        table.Apply(*this, attribute);
    }

    void SetLanguage(int language) override { Control().SetLanguage(language); }
    std::string GetValue() override { return Control().GetValue(); }
    void SetValue(const std::string& value) override { Control().SetValue(value); }
    void SetReadOnly(bool readOnly) override { Control().SetLocked(readOnly); }
    TValueAnswer QueryValue(const TValueQuery& query) override { return Control().QueryValue(query); }

private:
    /// A text without an encoding's prefix holds no picture; one that does not decode raises.
    void LoadDefault(const std::string& text) {
        if (const std::optional<std::string> bytes = DecodeText(text, TEncoding::Detect)) {
            Control().LoadFromStream(*bytes, 100);
        }
    }

    void WithColor(const TAttribute& attribute, void (TPictavoBox::*apply)(const QColor&)) {
        if (attribute.Color) {
            (Control().*apply)(*attribute.Color);
        }
    }

    void ShowToggler(bool show) {
        if (show) {
            Control().ShowToolBarToggler();
        } else {
            Control().HideToolBarToggler();
        }
    }
};

}  // namespace

void RegisterPictavoBoxElement(TElementTypes& types) {
    types.Register<TPictavoBoxElement>("PictureBox");
}
