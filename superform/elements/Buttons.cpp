// "CommandButton" and "EverButton".

#include <QKeyEvent>
#include <QPushButton>

#include "core/UnitUtils/Unicode.h"
#include "platform/desktop/button/TEverButton.h"
#include "superform/TElementTypes.h"
#include "superform/TFormElement.h"
#include "superform/UnitFormViewer/ElementTrees.h"
#include "superform/UnitFormViewer/TFormViewer.h"
#include "superform/elements/StandardElements.h"

namespace {

bool IsEnter(const QEvent& event) {
    const int key = event.type() == QEvent::KeyPress ? static_cast<const QKeyEvent&>(event).key() : 0;
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

template <class TButton>
class TButtonElement : public TElementOf<TButton> {
public:
    using TElementOf<TButton>::Control;

    explicit TButtonElement(TFormViewer& viewer) : TElementOf<TButton>(viewer, {75, 25}) {
        Control().setAutoDefault(false);  // or Enter in any edit would press the form's first button
        Control().setMaximumSize(MaxButtonSize);
        Control().installEventFilter(this);
        QObject::connect(&Control(), &QPushButton::clicked, this, [this] { this->Clicked(); });
    }

    void Prepare(TTree& element) override {
        const std::string command = ElementAttribute(element, "Command Line");
        if (!command.empty() && ElementAttribute(element, "OnClick").empty()) {
            SetElementAttribute(element, "OnClick", command);
        }
    }

    void ApplyAttribute(const TAttribute& attribute) override {
        static const TAttributeTable<TButtonElement> table{
            {"Caption", [](auto& self, auto& a) { self.Control().setText(ToQString(a.Value)); }},
            {"TabStop", ApplyTabStop},
        };
        table.Apply(*this, attribute);
        ApplyFont(Control(), attribute);
    }

    void SetReadOnly(bool readOnly) override {
        if (!this->Viewer()->IsFlagOn(this->Attribute("AlwaysEnabled"))) {
            Control().setEnabled(!readOnly);
        }
    }

protected:
    bool eventFilter(QObject* /*button*/, QEvent* event) override {
        if (!IsEnter(*event)) {
            return false;
        }
        Control().click();
        return true;
    }
};

class TEverButtonElement : public TButtonElement<TEverButton> {
public:
    using TButtonElement::TButtonElement;

    void ApplyAttribute(const TAttribute& attribute) override {
        if (attribute.Name == "BackColor" && attribute.Color) {
            Control().SetColor(*attribute.Color);
        }
        TButtonElement::ApplyAttribute(attribute);
    }
};

}  // namespace

void RegisterButtons(TElementTypes& types) {
    types.Register<TButtonElement<QPushButton>>("CommandButton");
    types.Register<TEverButtonElement>("EverButton");
}
