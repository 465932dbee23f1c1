// The elements that offer a list to choose from: "ComboBox" and "Selector".

#include <limits>

#include <QComboBox>
#include <QLineEdit>

#include "core/UnitUtils/CommaText.h"
#include "core/UnitUtils/Strings.h"
#include "superform/TElementTypes.h"
#include "superform/TFormElement.h"
#include "superform/TRunStep.h"
#include "superform/UnitFormViewer/TConfiguration.h"
#include "superform/UnitFormViewer/TElementInUse.h"
#include "superform/UnitFormViewer/TFormViewer.h"
#include "superform/elements/StandardElements.h"
#include "superform/elements/TKeptText.h"
#include "widgets/UnitSelector/TLinkedSelector.h"

namespace {

constexpr std::size_t CountWidth = 6;

std::optional<int> LeadingCount(std::string_view text) {
    return ParseInteger(text.substr(0, CountWidth));
}

std::string_view CutBytes(std::string_view& text, std::size_t count) {
    const std::string_view front = text.substr(0, count);
    text.remove_prefix(front.size());
    return front;
}

/// Either each item stands behind six digits of its length, or the list is comma text.
QStringList ParseItems(std::string_view list) {
    QStringList items;
    if (!LeadingCount(list)) {
        std::ranges::transform(ParseCommaText(list), std::back_inserter(items), ToQString);
    }
    while (LeadingCount(list)) {
        if (const int length = LeadingCount(CutBytes(list, CountWidth)).value_or(0); length > 0) {
            items.append(ToQString(CutBytes(list, length)));
        }
    }
    return items;
}

/// Only the user's changes raise its event.
class TComboBoxElement : public TElementOf<QComboBox> {
public:
    explicit TComboBoxElement(TFormViewer& viewer) : TElementOf(viewer, {145, 21}) {
        Control().setMaximumSize(MaxButtonSize);
        Control().setEditable(true);
        Control().setInsertPolicy(QComboBox::NoInsert);
        Control().lineEdit()->setMaxLength(std::numeric_limits<int>::max());
        connect(&Control(), &QComboBox::editTextChanged, this, [this] { Selected(); });
    }

    void ApplyAttribute(const TAttribute& attribute) override {
        static const TAttributeTable<TComboBoxElement> table{
            {"List", [](auto& self, auto& a) { self.SetItems(ParseItems(a.Value)); }},
            {"BackColor", ApplyTextBackColor},
            {"ForeColor", ApplyForeColor},
            {"TabStop", ApplyTabStop},
        };
        table.Apply(*this, attribute);
        ApplyFont(Control(), attribute);
    }

    std::string GetValue() override { return FKept.BytesOf(Control().currentText()); }

    void SetValue(const std::string& value) override {
        Show(ToQString(value));
        FKept.Keep(value, Control().currentText());
    }

    void SetReadOnly(bool readOnly) override { Control().setEnabled(!readOnly); }

private:
    void SetItems(const QStringList& items) {
        const QSignalBlocker quiet(Control());
        const QString text = Control().currentText();
        Control().clear();
        Control().addItems(items);
        Show(text);
    }

    void Show(const QString& text) {
        TRunStep::Spend(Control().count() / 64);  // the search goes through the whole list
        const QSignalBlocker quiet(Control());
        Control().setCurrentIndex(Control().findText(text));
        Control().setEditText(text);
    }

    TKeptText FKept;
};

/// What it writes into its edit can start a script, which may delete it while its dialog is open.
class TFormSelector : public TLinkedSelector {
public:
    using TLinkedSelector::TLinkedSelector;

    TFormElement* Element = nullptr;

    void Click() override {
        const TElementInUse use(*Element);
        TLinkedSelector::Click();
    }
};

class TSelectorElement : public TElementOf<TFormSelector> {
public:
    explicit TSelectorElement(TFormViewer& viewer) : TElementOf(viewer, {23, 22}) {
        Control().Element = this;
        Control().setMaximumSize(MaxButtonSize);
    }

    TElementKind Kind() const override { return TElementKind::Graphic; }
    void SetLanguage(int language) override { Control().SetLanguageIndex(language); }
    void SetReadOnly(bool readOnly) override { Control().setEnabled(!readOnly); }

    void ApplyAttribute(const TAttribute& attribute) override {
        static const TAttributeTable<TPrompter> table{
            {"Title", Text<&TPrompter::Caption>},
            {"Caption", Text<&TPrompter::Columns>},
            {"Enum", Text<&TPrompter::Items>},
            {"Broker", Text<&TPrompter::Separator>},
            {"WindowPosition", Text<&TPrompter::Placement>},
            {"WindowLeft", Number<&TPrompter::Left>},
            {"WindowTop", Number<&TPrompter::Top>},
            {"WindowWidth", Number<&TPrompter::Width>},
            {"WindowHeight", Number<&TPrompter::Height>},
        };
        table.Apply(Control().Prompter(), attribute);
        if (attribute.Name == "Control") {
            Control().SetLinkedControl(Viewer()->FindControlByName(attribute.Value));
        }
    }

private:
    template <std::string TPrompter::*Member>
    static void Text(TPrompter& prompter, const TAttribute& attribute) {
        prompter.*Member = attribute.Value;
    }

    template <int TPrompter::*Member>
    static void Number(TPrompter& prompter, const TAttribute& attribute) {
        prompter.*Member = ClampPixels(ParseInteger(attribute.Value).value_or(prompter.*Member));
    }
};

}  // namespace

void RegisterLists(TElementTypes& types) {
    types.Register<TComboBoxElement>("ComboBox");
    types.Register<TSelectorElement>("Selector");
}
