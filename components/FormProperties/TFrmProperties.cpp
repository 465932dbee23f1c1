#include "components/FormProperties/TFrmProperties.h"

#include <limits>

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>

#include "components/UnitPictavoBox/TPictavoBox.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"
#include "platform/system/Prompts.h"

namespace {

constexpr QSize ClientSize(252, 229);
constexpr int FirstFormatText = 111;
constexpr int FormatChangeQuestion = 136;

}  // namespace

TFrmProperties::TFrmProperties(TPictavoBox& owner)
    : QDialog(&owner),
      FOwner(owner),
      GroupSave(new QGroupBox(this)),
      cboFormat(new QComboBox(GroupSave)),
      GroupPrint(new QGroupBox(this)),
      chkApplyDPI(new QCheckBox(GroupPrint)),
      spinDPI(new QSpinBox(GroupPrint)),
      cmdOK(new QPushButton(this)),
      cmdCancel(new QPushButton(this)) {
    const auto text = [&owner](int number) { return ToQString(owner.GetText(number)); };
    setObjectName("FrmProperties");
    setWindowTitle(text(93));
    setWindowIcon(owner.DialogIcon());

    GroupSave->setObjectName("GroupSave");
    GroupSave->setTitle(text(96));
    auto* lblFormat = new QLabel(text(98), GroupSave);
    lblFormat->setObjectName("lblFormat");
    lblFormat->setBuddy(cboFormat);
    cboFormat->setObjectName("cboFormat");
    cboFormat->setMinimumWidth(198);
    for (int type = 0; type < PictureTypeCount; ++type) {
        cboFormat->addItem(text(FirstFormatText + type));
    }
    auto* save = new QVBoxLayout(GroupSave);
    save->addWidget(lblFormat);
    save->addWidget(cboFormat);

    GroupPrint->setObjectName("GroupPrint");
    GroupPrint->setTitle(text(97));
    chkApplyDPI->setObjectName("chkApplyDPI");
    chkApplyDPI->setText(text(100));
    spinDPI->setObjectName("spinDPI");
    spinDPI->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());  // shows what it was given
    spinDPI->setMinimumWidth(49);
    auto* lblDPI = new QLabel(text(99), GroupPrint);
    lblDPI->setObjectName("lblDPI");
    lblDPI->setBuddy(spinDPI);
    auto* print = new QVBoxLayout(GroupPrint);
    print->addWidget(chkApplyDPI);
    auto* dpiRow = new QHBoxLayout;
    dpiRow->addWidget(lblDPI);
    dpiRow->addWidget(spinDPI);
    dpiRow->addStretch();
    print->addLayout(dpiRow);

    cmdOK->setObjectName("cmdOK");
    cmdOK->setText(text(94));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setText(text(95));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupSave);
    layout->addWidget(GroupPrint);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(ClientSize.expandedTo(sizeHint()));
}

void TFrmProperties::Setup(TPictureType pictureType, bool dpiApply, int dpi) {
    FInitialType = pictureType;
    cboFormat->setCurrentIndex(static_cast<int>(pictureType));
    if (!IsFormatOnly()) {
        chkApplyDPI->setChecked(dpiApply);
        spinDPI->setValue(dpi);
    }
}

void TFrmProperties::Read(TPictureType& pictureType, bool& dpiApply, int& dpi) const {
    pictureType = static_cast<TPictureType>(std::max(0, cboFormat->currentIndex()));
    if (!IsFormatOnly()) {
        dpiApply = chkApplyDPI->isChecked();
        dpi = spinDPI->value();
    }
}

/// The window loses what the resolution took.
void TFrmProperties::SetFormatOnly(int flag) {
    if (flag != 1 || IsFormatOnly()) {
        return;
    }
    const int height = GroupPrint->sizeHint().height() + layout()->spacing();
    GroupPrint->hide();
    layout()->activate();
    resize(width(), std::max(minimumSizeHint().height(), this->height() - height));
}

QGroupBox* TFrmProperties::MoveFormatGroup(QWidget& dialog) {
    layout()->removeWidget(GroupSave);
    GroupSave->setParent(&dialog);
    return GroupSave;
}

/// On the middle of the desktop, whatever the box's place.
void TFrmProperties::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* desktop = screen()) {
        move(desktop->availableGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
}

bool TFrmProperties::IsFormatOnly() const {
    return GroupPrint->isHidden();
}

/// A new format writes the picture anew, which the user confirms.
void TFrmProperties::cmdOKClick() {
    const int selected = cboFormat->currentIndex();
    if (IsFormatOnly() || selected == static_cast<int>(FInitialType)) {
        accept();
        return;
    }
    const std::string question = FormatText(
        FOwner.GetText(FormatChangeQuestion),
        {ToText(cboFormat->itemText(static_cast<int>(FInitialType))), ToText(cboFormat->itemText(selected))});
    if (ShowMessageBox(question, TMessageKind::YesNo, {.DefaultButton = 1, .Owner = this}) != TMessageButton::No) {
        accept();
    }
}
