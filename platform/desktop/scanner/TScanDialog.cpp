#include "platform/desktop/scanner/TScanDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/system/Prompts.h"

namespace {

QString ToText(const std::string& text) {
    return QString::fromStdString(text);
}

std::string SourceLabel(const TScanSource& source) {
    std::string label = source.Vendor;
    if (!source.Model.empty()) {
        label += (label.empty() ? "" : " ") + source.Model;
    }
    return label.empty() ? source.Name : label + " (" + source.Name + ")";
}

/// The three modes that every scanner names alike are shown in the user's words, others as the scanner says them.
QString ModeLabel(const TScannerTexts& texts, const std::string& mode) {
    const std::string& known = mode == "Color"     ? texts.ModeColor
                               : mode == "Gray"    ? texts.ModeGray
                               : mode == "Lineart" ? texts.ModeLineart
                                                   : mode;
    return ToText(known.empty() ? mode : known);
}

QString ResolutionLabel(const TScannerTexts& texts, int dotsPerInch) {
    const QString pattern = texts.DotsPerInch.empty() ? "%1 dpi" : ToText(texts.DotsPerInch);
    return pattern.arg(dotsPerInch);
}

}  // namespace

TScanDialog::TScanDialog(QWidget* parent, TPurpose purpose, const TScannerTexts& texts,
                         std::vector<TScanSource> sources)
    : QDialog(parent), FPurpose(purpose), FTexts(texts), FSources(std::move(sources)), FChoice(TScanChoice::Load()) {
    setObjectName("ScanDialog");
    setWindowTitle(ToText(purpose == ChooseSource ? texts.ChooseCaption : texts.ScanCaption));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(new QFormLayout);
    cboSource = AddChoice("cboSource", texts.Source);
    for (const TScanSource& source : FSources) {
        cboSource->addItem(ToText(SourceLabel(source)), ToText(source.Name));
    }
    const int remembered = cboSource->findData(ToText(FChoice.Source));
    cboSource->setCurrentIndex(std::max(remembered, 0));
    if (purpose == ScanPicture) {
        cboMode = AddChoice("cboMode", texts.Mode);
        cboResolution = AddChoice("cboResolution", texts.Resolution);
        prgScan = new QProgressBar(this);
        prgScan->setObjectName("prgScan");
        prgScan->setRange(0, 1000);
        prgScan->setTextVisible(false);
        prgScan->setVisible(false);
        layout->addWidget(prgScan);
        connect(cboSource, &QComboBox::currentIndexChanged, this, [this] { OpenSource(); });
        connect(cboMode, &QComboBox::currentIndexChanged, this, [this] { ModeChosen(); });
        OpenSource();
    }
    auto* buttons = new QDialogButtonBox(this);
    cmdOK = buttons->addButton(ToText(purpose == ChooseSource ? texts.Ok : texts.Scan), QDialogButtonBox::AcceptRole);
    cmdOK->setObjectName(purpose == ChooseSource ? "cmdOK" : "cmdScan");
    cmdOK->setDefault(true);
    cmdCancel = buttons->addButton(ToText(texts.Cancel), QDialogButtonBox::RejectRole);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, [this] { Start(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

TScanDialog::~TScanDialog() = default;

QComboBox* TScanDialog::AddChoice(const char* name, const std::string& label) {
    auto* form = static_cast<QFormLayout*>(layout()->itemAt(0)->layout());
    auto* choice = new QComboBox(this);
    choice->setObjectName(name);
    auto* caption = new QLabel(ToText(label), this);
    caption->setObjectName(QString(name).replace(0, 3, "lbl"));
    caption->setBuddy(choice);
    form->addRow(caption, choice);
    return choice;
}

void TScanDialog::OpenSource() {
    FDevice.reset();
    const std::string name = cboSource->currentData().toString().toStdString();
    if (!name.empty()) {
        FDevice = std::make_unique<TScanDevice>(name);
    }
    FillModes();
    FillResolutions();
}

void TScanDialog::FillModes() {
    const QSignalBlocker filling(cboMode);
    cboMode->clear();
    if (FDevice && FDevice->IsOpen()) {
        for (const std::string& mode : FDevice->Modes()) {
            cboMode->addItem(ModeLabel(FTexts, mode), ToText(mode));
        }
        const int remembered = cboMode->findData(ToText(FChoice.Mode));
        cboMode->setCurrentIndex(remembered >= 0 ? remembered : cboMode->findData(ToText(FDevice->Mode())));
    }
    cboMode->setEnabled(cboMode->count() > 0);
}

/// A scanner may offer other resolutions in another mode, so the list follows the mode; the chosen resolution stays
/// where the new list has it.
void TScanDialog::ModeChosen() {
    const QString mode = cboMode->currentData().toString();
    if (!FDevice || !FDevice->IsOpen() || mode.isEmpty()) {
        return;
    }
    FDevice->SetMode(mode.toStdString());
    if (const int chosen = cboResolution->currentData().toInt(); chosen > 0) {
        FChoice.Resolution = chosen;
    }
    FillResolutions();
}

void TScanDialog::FillResolutions() {
    cboResolution->clear();
    if (FDevice && FDevice->IsOpen()) {
        for (const int dotsPerInch : FDevice->Resolutions()) {
            cboResolution->addItem(ResolutionLabel(FTexts, dotsPerInch), dotsPerInch);
        }
        const int remembered = cboResolution->findData(FChoice.Resolution);
        cboResolution->setCurrentIndex(remembered >= 0 ? remembered : cboResolution->findData(FDevice->Resolution()));
    }
    cboResolution->setEnabled(cboResolution->count() > 0);
}

void TScanDialog::ReadChoice() {
    FChoice.Source = cboSource->currentData().toString().toStdString();
    if (cboMode) {
        FChoice.Mode = cboMode->currentData().toString().toStdString();
        FChoice.Resolution = cboResolution->currentData().toInt();
    }
}

void TScanDialog::Start() {
    ReadChoice();
    if (FPurpose == ChooseSource) {
        FChoice.Save();
        accept();
        return;
    }
    if (!FDevice) {
        ShowMessageBox(FTexts.NoSource, TMessageKind::Warning, {.Owner = this});
        return;
    }
    if (!FDevice->IsOpen()) {
        ShowMessageBox(QString(ToText(FTexts.Failed)).arg(ToText(FDevice->Error())).toStdString(),
                       TMessageKind::Warning, {.Owner = this});
        return;
    }
    if (!FChoice.Mode.empty()) {
        FDevice->SetMode(FChoice.Mode);
    }
    if (FChoice.Resolution > 0) {
        FDevice->SetResolution(FChoice.Resolution);
    }
    SetScanning(true);
    const TScanOutcome outcome = FDevice->Scan([this](double progress) { return Progress(progress); });
    SetScanning(false);
    if (outcome.Status == TScanOutcome::Scanned) {
        FPicture = outcome.Picture;
        FChoice.Save();
        accept();
    } else if (outcome.Status == TScanOutcome::Failed) {
        ShowMessageBox(FailureText(outcome), TMessageKind::Warning, {.Owner = this});
    }
}

std::string TScanDialog::FailureText(const TScanOutcome& outcome) const {
    switch (outcome.Reason) {
    case TScanOutcome::NoPicture: return FTexts.NoPicture;
    case TScanOutcome::Unreadable: return FTexts.Unreadable;
    default: return QString(ToText(FTexts.Failed)).arg(ToText(outcome.Message)).toStdString();
    }
}

void TScanDialog::Cancel() {
    if (FScanning) {
        FCancelled = true;
    } else {
        reject();
    }
}

bool TScanDialog::Progress(double progress) {
    prgScan->setValue(qRound(progress * 1000));
    QApplication::processEvents();
    return !FCancelled;
}

void TScanDialog::SetScanning(bool scanning) {
    FScanning = scanning;
    FCancelled = false;
    for (QWidget* control : {static_cast<QWidget*>(cboSource), static_cast<QWidget*>(cboMode),
                             static_cast<QWidget*>(cboResolution), static_cast<QWidget*>(cmdOK)}) {
        control->setEnabled(!scanning && (control != cboMode || cboMode->count() > 0) &&
                            (control != cboResolution || cboResolution->count() > 0));
    }
    prgScan->setValue(0);
    prgScan->setVisible(scanning);
}

/// A running scan ends only through its own Cancel, which stops it and lets it come to an end.
void TScanDialog::closeEvent(QCloseEvent* event) {
    if (FScanning) {
        FCancelled = true;
        event->ignore();
    } else {
        QDialog::closeEvent(event);
    }
}

void TScanDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Cancel();
    } else {
        QDialog::keyPressEvent(event);
    }
}
