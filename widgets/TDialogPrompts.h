#pragma once

#include "platform/system/Prompts.h"

/// The prompts of a program that has a display: modal dialogs under the application's title. Their texts may quote a
/// file or a certificate, so they are never read as markup.
class TDialogPrompts final : public TPrompts {
public:
    /// Closing a question without a choice answers Cancel where there is such a button, and No elsewhere.
    TMessageButton ShowMessage(const std::string& text, TMessageKind kind, const TMessageOptions& options) override;

    std::optional<std::string> AskSecret(const std::string& question) override;
};
