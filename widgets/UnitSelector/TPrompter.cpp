#include "widgets/UnitSelector/TPrompter.h"

#include <algorithm>

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"
#include "widgets/TModal.h"
#include "widgets/UnitSelector/Resources.h"
#include "widgets/UnitUtils/Forms.h"
#include "widgets/UnitVirtualList/TVirtualList.h"

namespace {

constexpr int BorderWidth = 5;
constexpr int ButtonMargin = 3;

class TPrompterForm final : public QDialog {
public:
    TPrompterForm(QWidget* host, TPrompter& prompter) : QDialog(host) {
        setObjectName("Prompter");
        List.setObjectName("List");
        FClose.setObjectName("cmdClose");
        FClear.setObjectName("cmdClear");
        LoadResources(prompter);
        SetUpList(prompter);
        Arrange();

        FClose.setDefault(true);
        connect(&FClose, &QPushButton::clicked, this, &QDialog::accept);
        connect(&FClear, &QPushButton::clicked, &prompter, &TPrompter::ClearClick);
    }

    TVirtualList List{this};

private:
    void LoadResources(const TPrompter& prompter) {
        const TResourceStringTable texts = ResourceCenter().GetStringTable(SelectorTable, prompter.Language);
        setWindowTitle(ToQString(prompter.Caption.empty() ? texts.Get(SelectorCaption) : prompter.Caption));
        FClose.setText(ToQString(texts.Get(SelectorClose)));
        FClear.setText(ToQString(texts.Get(SelectorClear)));
        if (QIcon icon; ResourceCenter().GetIcon(icon, SelectorPicture, prompter.Language)) {
            setWindowIcon(icon);
        }
    }

    void SetUpList(TPrompter& prompter) {
        List.SetOption(TListOption::CheckBoxes, true);
        List.SetOption(TListOption::RootLines, false);
        List.SetOption(TListOption::FullRowSelect, true);
        List.OnCheckChange = std::bind_front(&TPrompter::CollectResult, &prompter);
        List.OnItemActivate = [this](TVirtualList&) { accept(); };  // the list keeps Enter from the default button
        if (!prompter.Columns.empty()) {
            List.AddColumn(prompter.Columns, 0, false, true);
            List.ApplyLayout();
        }
    }

    void Arrange() {
        auto* buttons = new QHBoxLayout;
        buttons->setContentsMargins(0, ButtonMargin, ButtonMargin, ButtonMargin);
        buttons->setSpacing(ButtonMargin);
        buttons->addStretch();
        buttons->addWidget(&FClose);
        buttons->addWidget(&FClear);

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(BorderWidth, BorderWidth, BorderWidth, BorderWidth);
        layout->setSpacing(0);
        layout->addWidget(&List);
        layout->addLayout(buttons);
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Cancel)) {
            FClear.click();
        } else {
            QDialog::keyPressEvent(event);
        }
    }

    QPushButton FClose{this};
    QPushButton FClear{this};
};

std::string CaptionOf(const TVirtualListItem* item) {
    return item->GetText(TItemText::Column);
}

/// Its key is its position, so that a list with a heading, which sorts, keeps the given order too.
TVirtualListItem& AddChoice(TVirtualList& list, std::string_view caption) {
    auto item = std::make_unique<TVirtualListItemStd>();
    item->SetProperty(TItemProperty::Caption, std::string(caption));
    item->SetProperty(TItemProperty::Key, ZeroPad(list.Count(), 10));
    return list.Manager().AddItem(std::move(item));
}

TVirtualListItem& FindOrAddChoice(TVirtualList& list, std::string_view caption) {
    for (int position = 0; position < list.Count(); ++position) {
        if (AnsiSameText(CaptionOf(list.GetItem(position)), caption)) {
            return *list.GetItem(position);
        }
    }
    return AddChoice(list, caption);
}

std::vector<std::string> TokensOf(std::string_view list, std::string_view separator) {
    std::vector<std::string> tokens;
    for (const std::string_view token : SplitList(list, separator)) {
        tokens.emplace_back(Trim(token));
    }
    return tokens;
}

bool HasText(const std::vector<std::string>& texts, std::string_view wanted) {
    return std::ranges::any_of(texts, [&](const std::string& text) { return SameText(text, wanted); });
}

}  // namespace

bool TPrompter::Execute() {
    const TModal<TPrompterForm> form(Host() ? Host()->window() : nullptr, *this);
    connect(this, &QObject::destroyed, &*form, &QDialog::reject);
    Place(*form);
    Fill(form->List);
    FList = &form->List;
    connect(FList, &QObject::destroyed, this, [this] { FList = nullptr; });
    form.ShowModal();
    return true;
}

QWidget* TPrompter::Host() const {
    QObject* owner = parent();
    while (owner && !owner->isWidgetType()) {
        owner = owner->parent();
    }
    return static_cast<QWidget*>(owner);
}

void TPrompter::Place(QWidget& dialog) const {
    dialog.resize(Width, Height);
    if (Placement == "Absolute") {
        dialog.move(Left, Top);
    } else if (Placement == "HostRelative" && Host()) {
        dialog.move(Host()->mapToGlobal(QPoint(Left, Top)));
    } else {
        PlaceFormRandomly(dialog);
    }
}

void TPrompter::Fill(TVirtualList& list) const {
    list.BeginUpdate();
    for (const std::string& caption : TokensOf(Items, Separator)) {
        AddChoice(list, caption);
    }
    for (const std::string& caption : TokensOf(Value, Separator)) {
        list.SetChecked(FindOrAddChoice(list, caption));
    }
    list.EndUpdate();
    list.SelectFirst();
}

void TPrompter::CollectResult(const TVirtualList& list) {
    std::vector<std::string> checked;
    std::ranges::transform(list.CheckedItems(), std::back_inserter(checked), CaptionOf);
    std::vector<std::string> chosen = TokensOf(Value, Separator);
    std::erase_if(chosen, [&](const std::string& token) { return !HasText(checked, token); });
    std::erase_if(checked, [&](const std::string& caption) { return HasText(chosen, caption); });
    chosen.insert(chosen.end(), checked.begin(), checked.end());

    Value.clear();
    for (const std::string& caption : chosen) {
        AppendWithSeparator(Value, caption, Separator + " ");
    }
    if (OnChange) {
        OnChange();
    }
}

void TPrompter::ClearClick() {
    if (FList) {
        for (TVirtualListItem* item : FList->CheckedItems()) {
            FList->SetChecked(*item, false);
        }
        CollectResult(*FList);
    }
}
