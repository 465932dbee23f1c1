#pragma once

#include <utility>

#include <QDialog>
#include <QPointer>

/// Owns a dialog for the length of one question. Tasks go on running while it is open and may free its parent, and the
/// dialog with it, which a dialog on the stack would not survive.
template <class TDialog>
class TModal {
public:
    template <class... TArguments>
    explicit TModal(TArguments&&... arguments) : FDialog(new TDialog(std::forward<TArguments>(arguments)...)) {}
    TModal(const TModal&) = delete;
    TModal& operator=(const TModal&) = delete;
    ~TModal() { delete FDialog.data(); }

    TDialog* operator->() const { return FDialog.data(); }
    TDialog& operator*() const { return *FDialog; }

    /// Shows the dialog and answers its result. After `QDialog::Rejected` the dialog may be gone.
    int ShowModal() const { return FDialog->exec(); }

private:
    QPointer<TDialog> FDialog;
};
