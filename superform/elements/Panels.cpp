// The plain panel, and the panel that stands in for a type that the program lacks.

#include <QRadioButton>

#include "superform/TElementTypes.h"
#include "superform/UnitFormViewer/TFormViewer.h"
#include "superform/elements/StandardElements.h"
#include "superform/elements/TCaptionElement.h"
#include "superform/elements/TKeptText.h"

namespace {

class TSurfaceElement : public TCaptionElement {
public:
    explicit TSurfaceElement(TFormViewer& viewer) : TCaptionElement(viewer, {185, 41}, Qt::AlignCenter) {}

    void ApplyAttribute(const TAttribute& attribute) override {
        static const TAttributeTable<TSurfaceElement> table{{"Border", ApplyBorder}};
        table.Apply(*this, attribute);
        TCaptionElement::ApplyAttribute(attribute);
    }
};

/// As an option group, its value is the caption of the option button that is checked on it.
class TPanelElement : public TSurfaceElement {
public:
    using TSurfaceElement::TSurfaceElement;

    void Prepare(TTree& element) override { element.Attr("Token").SetString("Panel"); }

    std::string GetValue() override { return IsOptionGroup() ? CheckedCaption() : TSurfaceElement::GetValue(); }

    void SetValue(const std::string& value) override {
        if (IsOptionGroup()) {
            FChoice.Keep(value, ToQString(value));
            CheckCaption(ToQString(value));
        } else {
            TSurfaceElement::SetValue(value);
        }
    }

private:
    QList<QRadioButton*> Options() const { return Control().findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly); }

    std::string CheckedCaption() const {
        const QList<QRadioButton*> options = Options();
        const auto checked = std::ranges::find_if(options, &QRadioButton::isChecked);
        return checked == options.end() ? std::string() : FChoice.BytesOf((*checked)->text());
    }

    /// Only the checking raises an event, so that is the last step.
    void CheckCaption(const QString& caption) {
        for (QRadioButton* option : Options()) {
            const bool matches = option->text() == caption;
            Viewer()->SetControlValue(*option, matches ? "Checked" : "");
            if (matches) {
                return;
            }
        }
    }

    TKeptText FChoice;
};

template <TElementKind StandsFor>
class TStandInElement : public TSurfaceElement {
public:
    using TSurfaceElement::TSurfaceElement;

    TElementKind Kind() const override { return StandsFor; }
    std::string GetValue() override { return FValue; }
    void SetValue(const std::string& value) override { FValue = value; }

private:
    std::string FValue;
};

}  // namespace

void RegisterPanels(TElementTypes& types) {
    types.Register<TPanelElement>("Panel");
    types.Register<TPanelElement>("Browser");
    types.Register<TStandInElement<TElementKind::Picture>>("PictureBox");
    for (const char* token :
         {"RTF", "AVI", "MP3", "MMedia", "Pager", "WebBrowser", "Voice", "DataFormGrid", "Chart", "Holder", "Sheet"}) {
        types.Register<TStandInElement<TElementKind::Window>>(token);
    }
}
