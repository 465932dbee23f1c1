#pragma once

#include <functional>

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TResourceStringTable;

/// The find dialog of a rich-text box: the text to look for, match case and whole word. It stays open beside its box,
/// and asks it to find the next match; it offers no direction.
class TFindDialog : public QDialog {
public:
    explicit TFindDialog(QWidget* owner);

    std::function<void()> OnFind;

    QString FindText() const;
    bool MatchCase() const;
    bool WholeWord() const;

    void ShowTexts(const TResourceStringTable& texts);

private:
    QLabel* FLabel;
    QLineEdit* FText;
    QCheckBox* FMatchCase;
    QCheckBox* FWholeWord;
    QPushButton* FFindNext;
    QPushButton* FClose;
};
