#pragma once

#include "platform/system/Prompts.h"

namespace updater {

/// The prompts of a program that runs unattended, perhaps without a display. A message goes to standard error, and to a
/// box in a process of its own, for which nothing waits. The updater asks no questions.
class TDetachedPrompts final : public TPrompts {
public:
    TMessageButton ShowMessage(const std::string& text, TMessageKind kind, const TMessageOptions& options) override;
    std::optional<std::string> AskSecret(const std::string&) override { return std::nullopt; }
};

}  // namespace updater
