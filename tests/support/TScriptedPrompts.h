#pragma once

#include <deque>
#include <vector>

#include "platform/system/Prompts.h"

/// Plays the user: records what is shown and gives the prepared answers in turn. With none left it declines.
class TScriptedPrompts final : public TPrompts {
public:
    std::deque<TMessageButton> Answers;
    std::deque<std::string> Secrets;
    std::vector<std::string> Messages;
    std::vector<std::string> SecretQuestions;

    TMessageButton ShowMessage(const std::string& text, TMessageKind kind, const TMessageOptions& options) override;
    std::optional<std::string> AskSecret(const std::string& question) override;
};
