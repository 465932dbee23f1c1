#include "widgets/UnitSelector/TLinkedSelector.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "core/UnitUtils/Unicode.h"

TLinkedSelector::TLinkedSelector(QWidget* parent) : TSelector(parent) {
    OnClick = [this] { LoadFromLinked(); };
    OnChange = [this] { StoreToLinked(); };
}

void TLinkedSelector::LoadFromLinked() {
    if (const auto* edit = qobject_cast<QLineEdit*>(FLinked)) {
        Prompter().Value = ToText(edit->text());
    } else if (const auto* memo = qobject_cast<QPlainTextEdit*>(FLinked)) {
        Prompter().Value = ToText(memo->toPlainText());
    }
}

void TLinkedSelector::StoreToLinked() {
    if (auto* edit = qobject_cast<QLineEdit*>(FLinked)) {
        edit->setText(ToQString(Prompter().Value));
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(FLinked)) {
        memo->setPlainText(ToQString(Prompter().Value));
    }
}
