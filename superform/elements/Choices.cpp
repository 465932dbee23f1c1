// "CheckBox" and "OptionButton".

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QRadioButton>

#include "core/UnitUtils/Unicode.h"
#include "superform/TElementTypes.h"
#include "superform/TFormElement.h"
#include "superform/UnitFormViewer/ElementTrees.h"
#include "superform/UnitFormViewer/TFormViewer.h"
#include "superform/elements/StandardElements.h"

namespace {

template <class TButton>
class TChoiceElement : public TElementOf<TButton> {
public:
    using TElementOf<TButton>::Control;

    void ApplyAttribute(const TAttribute& attribute) override {
        static const TAttributeTable<TChoiceElement> table{
            {"Caption", [](auto& self, auto& a) { self.Control().setText(ToQString(a.Value)); }},
            {"BackColor", ApplyBackColor},
            {"ForeColor", ApplyForeColor},
            {"TabStop", ApplyTabStop},
        };
        table.Apply(*this, attribute);
        ApplyFont(Control(), attribute);
    }

    void SetReadOnly(bool readOnly) override { Control().setEnabled(!readOnly); }

protected:
    TChoiceElement(TFormViewer& viewer, QSize size) : TElementOf<TButton>(viewer, size) {
        Control().setBackgroundRole(QPalette::Window);
    }

    /// True when that changes it. The caller raises the event, whose exceptions must not pass through Qt.
    bool SetCheckedQuietly(bool checked) {
        const QSignalBlocker quiet(Control());
        const bool changes = Control().isChecked() != checked;
        Control().setChecked(checked);
        return changes;
    }
};

class TCheckBoxElement : public TChoiceElement<QCheckBox> {
public:
    explicit TCheckBoxElement(TFormViewer& viewer) : TChoiceElement(viewer, {97, 17}) {
        connect(&Control(), &QCheckBox::toggled, this, [this] { Selected(); });
    }

    void ApplyAttribute(const TAttribute& attribute) override {
        TChoiceElement::ApplyAttribute(attribute);
        if (attribute.Name == "Default") {
            SetValue(attribute.IsOn ? "1" : "0");
        }
    }

    std::string GetValue() override { return Control().isChecked() ? "1" : "0"; }

    void SetValue(const std::string& value) override {
        if (SetCheckedQuietly(value == "1")) {
            Selected();
        }
    }
};

/// The option buttons that lie directly on a container exclude each other. Left to itself, Qt would add those on the
/// panels inside it.
QButtonGroup& GroupOf(QObject& container) {
    constexpr const char* Property = "optionButtons";
    auto* group = container.property(Property).value<QButtonGroup*>();
    if (!group) {
        group = new QButtonGroup(&container);
        container.setProperty(Property, QVariant::fromValue(group));
    }
    return *group;
}

class TOptionButtonElement : public TChoiceElement<QRadioButton> {
public:
    explicit TOptionButtonElement(TFormViewer& viewer) : TChoiceElement(viewer, {113, 17}) {
        GroupOf(viewer).addButton(&Control());
        Control().installEventFilter(this);
        connect(&Control(), &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) {
                Selected();
            }
        });
    }

    void Prepare(TTree& element) override {
        if (ElementAttribute(element, "Container").empty()) {
            AssignOptionGroup(element);
        }
    }

    std::string GetValue() override { return Control().isChecked() ? "Checked" : ""; }

    void SetValue(const std::string& value) override {
        if (value != "Checked") {
            Uncheck();
        } else if (SetCheckedQuietly(true)) {
            Selected();
        }
    }

protected:
    bool eventFilter(QObject* /*button*/, QEvent* event) override {
        if (event->type() == QEvent::ParentChange && Viewer()) {
            GroupOf(*Control().parent()).addButton(&Control());
        }
        return false;
    }

private:
    /// A button that lies over an option group moves into it, and leaves the field to the group. A group without a name
    /// cannot be named as a container.
    void AssignOptionGroup(TTree& element) const {
        const TFormViewer& viewer = *Viewer();
        const QPoint point(viewer.ToPixels(ElementAttribute(element, "Left")),
                           viewer.ToPixels(ElementAttribute(element, "Top")));
        const TFormElement* group = viewer.FindOptionGroupAt(point);
        if (group && !group->Attribute("Name").empty()) {
            const QPoint inside = point - group->Control().pos();
            element.Attr("Left").SetInteger(viewer.FromPixels(inside.x()));
            element.Attr("Top").SetInteger(viewer.FromPixels(inside.y()));
            element.Attr("Container").SetString(group->Attribute("Name"));
            element.Attr("FieldName").SetString("");
        }
    }

    /// An exclusive group would insist on one checked button.
    void Uncheck() {
        QButtonGroup& group = *Control().group();
        group.setExclusive(false);
        SetCheckedQuietly(false);
        group.setExclusive(true);
    }
};

}  // namespace

void RegisterChoices(TElementTypes& types) {
    types.Register<TCheckBoxElement>("CheckBox");
    types.Register<TOptionButtonElement>("OptionButton");
}
