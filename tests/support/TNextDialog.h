#pragma once

#include <functional>
#include <string>

#include <QDialogButtonBox>
#include <QTimer>

using TDialogScript = std::function<void(QWidget& dialog)>;

/// Plays the user in the next modal window that appears. Make it before the call that opens the window:
///
///     const TNextDialog answer(Press(QDialogButtonBox::No));
///     Click(Control(form, "cmdSign"));
///
/// Several take their windows in the order in which they were made, also when one script opens the next window. The
/// test fails when no window has come by the end of this object's life; a script that fails has its window closed.
class TNextDialog {
public:
    explicit TNextDialog(TDialogScript script);
    ~TNextDialog();

    /// True once the script has run to its end.
    bool IsDone() const { return FDone; }

private:
    void LookForDialog();
    void Play(QWidget& dialog);

    TDialogScript FScript;
    QTimer FTimer;
    bool FDone = false;
};

/// A script that clicks a standard button of a message box or other dialog.
TDialogScript Press(QDialogButtonBox::StandardButton button);

/// A script that types a path into a file or folder dialog and confirms it.
TDialogScript ChooseFile(const std::string& path);
