#pragma once

#include <QDialog>

#include "components/UnitPictavoBox/PictureValue.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QSpinBox;
class TPictavoBox;

/// Asks how a picture box stores its picture in its value, and at which resolution it prints it. All its texts are
/// the box's.
class TFrmProperties : public QDialog {
public:
    explicit TFrmProperties(TPictavoBox& owner);

    void Setup(TPictureType pictureType, bool dpiApply, int dpi);

    /// The resolution only while it is asked for.
    void Read(TPictureType& pictureType, bool& dpiApply, int& dpi) const;

    /// 1 asks only for the format; any other value changes nothing.
    void SetFormatOnly(int flag);

    /// Moves the group of the stored format, with its combo, onto another dialog, which then asks for the format in
    /// this one's place; `Read` goes on reading the combo there for as long as both dialogs live.
    QGroupBox* MoveFormatGroup(QWidget& dialog);
    QComboBox* FormatCombo() const { return cboFormat; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cmdOKClick();
    bool IsFormatOnly() const;

    TPictavoBox& FOwner;
    QGroupBox* GroupSave;
    QComboBox* cboFormat;
    QGroupBox* GroupPrint;
    QCheckBox* chkApplyDPI;
    QSpinBox* spinDPI;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    TPictureType FInitialType = TPictureType::Jpg;
};
