#pragma once

#include <QDialog>
#include <QPointer>

class QComboBox;
class QGroupBox;
class QPushButton;
class TFrmProperties;
class TPager;
class TPictavoBox;

/// Scans a run of pictures onto the pages of a pager of pictures: the first scan fills the shown page, each further one
/// a new page after it, all stored in the format that the dialog shows. That choice is the picture properties' own
/// format group, borrowed from a properties dialog of the box.
class TFrmPictavoScanProp : public QDialog {
public:
    explicit TFrmPictavoScanProp(QWidget* owner = nullptr);
    ~TFrmPictavoScanProp() override;

    /// Scans into this box, a page of this pager, and takes the texts from the pager's table.
    void Setup(TPager& pager, TPictavoBox& box);

    /// Shows the dialog until it is closed; the dialog may be gone afterwards, when its owner went while it was open.
    void ShowDialog();

    /// The pictures brought in since the dialog opened.
    int Count() const { return FCount; }

protected:
    /// On the middle of the desktop.
    void showEvent(QShowEvent* event) override;
    /// Escape presses Close, which ends the dialog as done, as Close itself does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cmdAcquireClick();

    QPointer<TPager> FPager;
    QPointer<TPictavoBox> FBox;
    int FCount = 0;
    QPointer<TFrmProperties> FPropertiesForm;  ///< a child of the box, which may go first
    QGroupBox* GroupSave = nullptr;
    QComboBox* cboFormat = nullptr;
    QPushButton* cmdAcquire = nullptr;
    QPushButton* cmdClose = nullptr;
};
