#include "components/UnitRichTextBox/TFindDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/UnitResourceCenter/TResourceStringTable.h"
#include "core/UnitUtils/Unicode.h"

TFindDialog::TFindDialog(QWidget* owner)
    : QDialog(owner),
      FLabel(new QLabel(this)),
      FText(new QLineEdit(this)),
      FMatchCase(new QCheckBox(this)),
      FWholeWord(new QCheckBox(this)),
      FFindNext(new QPushButton(this)),
      FClose(new QPushButton(this)) {
    setObjectName("dlgFind");
    FText->setObjectName("edtFindWhat");
    FMatchCase->setObjectName("chkMatchCase");
    FWholeWord->setObjectName("chkWholeWord");
    FFindNext->setObjectName("cmdFindNext");
    FClose->setObjectName("cmdClose");
    FLabel->setBuddy(FText);
    FFindNext->setDefault(true);

    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    buttons->addButton(FFindNext, QDialogButtonBox::ActionRole);
    buttons->addButton(FClose, QDialogButtonBox::RejectRole);
    auto* fields = new QVBoxLayout;
    auto* what = new QFormLayout;
    what->addRow(FLabel, FText);
    fields->addLayout(what);
    fields->addWidget(FMatchCase);
    fields->addWidget(FWholeWord);
    fields->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addWidget(buttons);

    connect(FFindNext, &QPushButton::clicked, this, [this] {
        if (OnFind && !FText->text().isEmpty()) {
            OnFind();
        }
    });
    connect(FClose, &QPushButton::clicked, this, &QDialog::hide);
    connect(FText, &QLineEdit::textChanged, this,
            [this](const QString& text) { FFindNext->setEnabled(!text.isEmpty()); });
    FFindNext->setEnabled(false);
}

QString TFindDialog::FindText() const {
    return FText->text();
}

bool TFindDialog::MatchCase() const {
    return FMatchCase->isChecked();
}

bool TFindDialog::WholeWord() const {
    return FWholeWord->isChecked();
}

void TFindDialog::ShowTexts(const TResourceStringTable& texts) {
    QString title = ToQString(texts.Get(39));
    setWindowTitle(title.left(title.indexOf(" (")));
    FLabel->setText(ToQString(texts.Get("FindWhat")));
    FMatchCase->setText(ToQString(texts.Get("MatchCase")));
    FWholeWord->setText(ToQString(texts.Get("WholeWord")));
    FFindNext->setText(ToQString(texts.Get("FindNext")));
    FClose->setText(ToQString(texts.Get("Close")));
    adjustSize();
}
