#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/UnitTaskCenter/TTask.h"
#include "superform/UnitSuForm/TSuperForm.h"

class TSuperFormWindow;

struct TPromptOptions {
    bool DataOnly = false;  ///< the result is the element "Data" alone
    bool Modal = true;

    /// Gets every event but "Close" and "Cancel", and the notice that a modeless dialog has closed.
    TMacroEvent OnMacro;
    TQueryValueEvent OnQueryValue;
};

/// Empty for a modeless dialog.
struct TPromptResult {
    bool Accepted = false;  ///< the event "Close" ended the dialog
    std::string Text;       ///< as it was filled in, also when it was not accepted
};

/// Shows a SuperForm document in a window of its own. A modeless one lives on until it is closed.
TPromptResult ShowSuperFormPrompt(std::string_view text, TPromptOptions options = {});

/// One such dialog.
class TSuperFormPrompt {
public:
    TSuperFormPrompt();
    ~TSuperFormPrompt();

    QWidget& Window() const;

    /// Once for each prompt.
    TPromptResult Execute(std::string_view text, TPromptOptions options);

    /// A modeless dialog closes at the scheduler's next pulse, outside the event that asked for it. One that is still
    /// loading does not close.
    void CloseDialog(bool accept);

private:
    friend TPromptResult ShowSuperFormPrompt(std::string_view text, TPromptOptions options);

    void Load(std::string_view text);
    TPromptResult RunModally();
    void HandleMacro(TSuperForm& sender, TFormViewer* viewer, TNameValueList* params, TNameValueList* macroArgs);
    void AsyncClose();

    TPromptOptions FOptions;
    std::unique_ptr<TSuperFormWindow> FWindow;
    TTask FCloseTask;
    bool FIsOpen = false;
    std::unique_ptr<TSuperFormPrompt> FSelf;  ///< while nobody else keeps it
};
