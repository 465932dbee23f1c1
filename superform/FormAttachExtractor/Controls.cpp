// The controls of a TFrmAttachExtractor.

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitUtils/Unicode.h"
#include "superform/FormAttachExtractor/TFrmAttachExtractor.h"
#include "superform/FormAttachExtractor/Texts.h"
#include "widgets/UnitUtils/Forms.h"

namespace {

template <class TControl>
TControl* Named(const char* name, const QString& text = {}) {
    auto* control = new TControl(text);
    control->setObjectName(name);
    return control;
}

QPushButton* NewBrowseButton(const char* name, const QString& hint, std::string_view glyph) {
    auto* button = Named<QPushButton>(name);
    button->setAutoDefault(false);
    button->setFixedWidth(28);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    SetGlyph(*button, glyph);
    return button;
}

QLayout* NewRow(QWidget* first, QWidget* second) {
    auto* row = new QHBoxLayout;
    row->addWidget(first);
    row->addWidget(second);
    return row;
}

}  // namespace

TFrmAttachExtractor::TFrmAttachExtractor(QWidget* owner)
    : QDialog(owner), FTexts(ResourceCenter().GetStringTable("SuperFormAttachExtractor")) {
    setObjectName("FrmAttachExtractor");
    setFixedSize(358, 332);
    move(screen()->availableGeometry().center() - rect().center());
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(8, 8, 8, 8);
    box->addWidget(NewSavingGroup());
    box->addWidget(NewAfterSavingGroup(), 1);
    box->addLayout(NewButtons());
}

QWidget* TFrmAttachExtractor::NewSavingGroup() {
    auto* lblSaving = Named<QLabel>("lblSaving", Text(TExtractorText::SavingLabel));
    txtPath = Named<QLineEdit>("txtPath");
    auto* cmdPath = NewBrowseButton("cmdPath", Text(TExtractorText::ChooseFolder), "SuperFormAttachExtractFolder");
    connect(cmdPath, &QPushButton::clicked, this, &TFrmAttachExtractor::cmdPathClick);

    auto* group = Named<QGroupBox>("grpSaving", Text(TExtractorText::SavingGroup));
    auto* box = new QVBoxLayout(group);
    box->addWidget(lblSaving);
    box->addLayout(NewRow(txtPath, cmdPath));
    lblSaving->setBuddy(txtPath);
    return group;
}

QWidget* TFrmAttachExtractor::NewAfterSavingGroup() {
    auto* lblAfterSaving = Named<QLabel>("lblAfterSaving", Text(TExtractorText::AfterSavingLabel));
    lblAfterSaving->setWordWrap(true);
    chkAntiVirus = Named<QCheckBox>("chkAntiVirus", Text(TExtractorText::RunAntiVirus));
    txtAntiVirus = Named<QLineEdit>("txtAntiVirus");
    txtAntiVirus->setAccessibleName(chkAntiVirus->text());
    cmdAntiVirus =
        NewBrowseButton("cmdAntiVirus", Text(TExtractorText::ChooseAntiVirus), "SuperFormAttachExtractAntiVirus");
    chkOpenFile = Named<QCheckBox>("chkOpenFile", Text(TExtractorText::OpenFile));
    chkOpenDir = Named<QCheckBox>("chkOpenDir", Text(TExtractorText::OpenFolder));
    connect(chkAntiVirus, &QCheckBox::toggled, this, &TFrmAttachExtractor::chkAntiVirusClick);
    connect(cmdAntiVirus, &QPushButton::clicked, this, &TFrmAttachExtractor::cmdAntiVirusClick);

    auto* group = Named<QGroupBox>("grpAfterSaving", Text(TExtractorText::AfterSavingGroup));
    auto* box = new QVBoxLayout(group);
    box->addWidget(lblAfterSaving, 1);
    box->addWidget(chkAntiVirus);
    box->addLayout(NewRow(txtAntiVirus, cmdAntiVirus));
    box->addWidget(chkOpenFile);
    box->addWidget(chkOpenDir);
    return group;
}

QLayout* TFrmAttachExtractor::NewButtons() {
    cmdOK = Named<QPushButton>("cmdOK", Text(TExtractorText::Ok));
    auto* cmdCancel = Named<QPushButton>("cmdCancel", Text(TExtractorText::Cancel));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &TFrmAttachExtractor::cmdOKClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    QLayout* row = NewRow(cmdOK, cmdCancel);
    row->setAlignment(Qt::AlignRight);
    return row;
}

QString TFrmAttachExtractor::Text(int number) const {
    return ToQString(FTexts.Get(number));
}
