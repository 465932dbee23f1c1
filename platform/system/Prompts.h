#pragma once

#include <optional>
#include <string>

#include "platform/system/TProcessWide.h"

class QWidget;

enum class TMessageKind {
    Plain = 0,        ///< no icon; OK
    Information = 1,  ///< OK
    YesNo = 2,
    YesNoCancel = 3,
    Notice = 4,   ///< looks like Information
    Warning = 5,  ///< OK
};

enum class TMessageButton { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

struct TMessageOptions {
    int DefaultButton = 1;  ///< position of the preselected button, from 1
    bool Topmost = false;
    bool SystemModal = false;
    QWidget* Owner = nullptr;
};

/// The way to the user for code that has no window of its own. Programs with a display install dialogs.
class TPrompts : public TProcessWide<TPrompts> {
public:
    virtual ~TPrompts() = default;

    virtual TMessageButton ShowMessage(const std::string& text, TMessageKind kind, const TMessageOptions& options) = 0;
    virtual std::optional<std::string> AskSecret(const std::string& question) = 0;
};

/// Shows a message under the application's title and answers the button pressed. An empty text shows nothing and
/// answers OK. Without installed prompts the text goes to standard error, and a question is answered No.
TMessageButton ShowMessageBox(const std::string& text, TMessageKind kind = TMessageKind::Information,
                              const TMessageOptions& options = {});

/// Asks for a passphrase or PIN; none when the user declines. Without installed prompts the question goes to standard
/// error and is declined.
std::optional<std::string> AskSecret(const std::string& question);
