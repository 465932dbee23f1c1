#pragma once

#include <functional>
#include <string>

#include <QObject>

class TVirtualList;

/// A modal check-list of choices. Its value follows every check at once: closing the dialog takes nothing back.
///
/// The dialog is named "Prompter", and holds the list "List" and the buttons "cmdClose" and "cmdClear".
class TPrompter : public QObject {
public:
    explicit TPrompter(QObject* owner = nullptr) : QObject(owner) {}

    /// Returns when the dialog has been closed, and always answers true.
    bool Execute();

    /// Makes the value of the list's checked items: first those that it named before, in their old order.
    void CollectResult(const TVirtualList& list);

    /// Unchecks everything in the open dialog.
    void ClearClick();

    std::string Language;  ///< empty for the program's
    std::string Caption;   ///< empty for the standard one
    std::string Columns;   ///< the heading of the list; empty for none
    std::string Items;     ///< the choices, between separators
    std::string Value;     ///< the chosen ones, joined by the separator and a blank
    std::string Separator = ",";

    /// "Absolute" takes `Left` and `Top` on the screen, and "HostRelative" in the nearest owner that is a widget.
    /// Anything else, or the lack of such an owner, leaves the place to chance.
    std::string Placement;
    int Left = 0;
    int Top = 0;
    int Width = 350;
    int Height = 400;

    std::function<void()> OnChange;

private:
    QWidget* Host() const;
    void Place(QWidget& dialog) const;
    void Fill(TVirtualList& list) const;

    TVirtualList* FList = nullptr;  ///< while the dialog is open
};
