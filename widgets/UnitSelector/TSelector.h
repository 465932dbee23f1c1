#pragma once

#include <QToolButton>

#include "widgets/UnitSelector/TPrompter.h"

/// A small flat button that opens its prompter.
class TSelector : public QToolButton {
public:
    explicit TSelector(QWidget* parent = nullptr);

    TPrompter& Prompter() { return FPrompter; }

    const std::string& Language() const { return FPrompter.Language; }
    void SetLanguage(std::string code);

    /// 1 is "pt", 2 "eg" and 3 "sp"; any other number stands for the program's language.
    void SetLanguageIndex(int index);

    /// What pressing the button does. Returns when the dialog has been closed.
    virtual void Click();

    std::function<void()> OnClick;   ///< before the dialog opens
    std::function<void()> OnChange;  ///< after each change of the prompter's value

private:
    TPrompter FPrompter{this};
};
