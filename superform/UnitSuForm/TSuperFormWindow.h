#pragma once

#include <QDialog>

class TSuperForm;

/// A window of its own, with a button on the task bar, that one SuperForm panel fills.
class TSuperFormWindow : public QDialog {
public:
    explicit TSuperFormWindow(QWidget* owner = nullptr);

    bool ClosesOnEscape = false;

    TSuperForm& Form() const { return *FForm; }

protected:
    /// A form's buttons run scripts, so none is a default one that Enter would press from elsewhere.
    void keyPressEvent(QKeyEvent* event) override;

private:
    TSuperForm* FForm;
};
