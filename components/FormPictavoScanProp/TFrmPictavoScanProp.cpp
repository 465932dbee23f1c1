#include "components/FormPictavoScanProp/TFrmPictavoScanProp.h"

#include <algorithm>

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

#include "components/FormProperties/TFrmProperties.h"
#include "components/UnitPager/TPager.h"
#include "components/UnitPictavoBox/TPictavoBox.h"
#include "core/UnitUtils/Unicode.h"

namespace {

constexpr QSize ClientSize(252, 132);

}  // namespace

TFrmPictavoScanProp::TFrmPictavoScanProp(QWidget* owner)
    : QDialog(owner), cmdAcquire(new QPushButton(this)), cmdClose(new QPushButton(this)) {
    setObjectName("FrmPictavoScanProp");
    cmdAcquire->setObjectName("cmdAcquire");
    cmdAcquire->setDefault(true);
    connect(cmdAcquire, &QPushButton::clicked, this, [this] { cmdAcquireClick(); });
    cmdClose->setObjectName("cmdClose");
    cmdClose->setAutoDefault(false);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAcquire);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(ClientSize.expandedTo(sizeHint()));
}

/// The borrowed group goes with this dialog; the properties dialog that lent it would otherwise live as long as the
/// box.
TFrmPictavoScanProp::~TFrmPictavoScanProp() {
    delete FPropertiesForm.data();
}

void TFrmPictavoScanProp::Setup(TPager& pager, TPictavoBox& box) {
    FPager = &pager;
    FBox = &box;
    FCount = 0;
    if (!FPropertiesForm) {
        FPropertiesForm = new TFrmProperties(box);
        GroupSave = FPropertiesForm->MoveFormatGroup(*this);
        cboFormat = FPropertiesForm->FormatCombo();
        static_cast<QBoxLayout*>(layout())->insertWidget(0, GroupSave);
    }
    FPropertiesForm->Setup(box.PictureType(), box.DpiApply(), box.Dpi().X);
    setWindowTitle(ToQString(pager.GetText("PctvScanProp.Caption")));
    cmdAcquire->setText(ToQString(pager.GetText("PctvScanProp.Acquire")));
    cmdClose->setText(ToQString(pager.GetText("PctvScanProp.Close")));
    setWindowIcon(box.DialogIcon());
    layout()->activate();
    resize(ClientSize.expandedTo(sizeHint()));
}

void TFrmPictavoScanProp::ShowDialog() {
    exec();
}

void TFrmPictavoScanProp::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* desktop = screen()) {
        move(desktop->availableGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
}

void TFrmPictavoScanProp::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        cmdClose->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

/// Each scan after the first goes to a new page, made before the scan: a scan that brings nothing leaves that page
/// empty. The pager and the box may go while the scanner's dialog is open, and this dialog with them.
void TFrmPictavoScanProp::cmdAcquireClick() {
    const QPointer<TFrmPictavoScanProp> self(this);
    if (!FPager || !FBox) {
        return;
    }
    if (FCount > 0) {
        FPager->ExecuteCommand(TPagerCommand::NewPage);
    }
    if (!self || !FBox) {
        return;
    }
    const bool scanned = FBox->AcquireImage(true);
    if (!scanned || !self || !FPager || !FBox) {
        return;
    }
    FBox->SetPictureType(static_cast<TPictureType>(std::max(0, cboFormat->currentIndex())));
    FPager->StorePage();
    ++FCount;
}
