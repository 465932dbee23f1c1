#include "platform/system/Prompts.h"

#include <iostream>

TMessageButton ShowMessageBox(const std::string& text, TMessageKind kind, const TMessageOptions& options) {
    if (text.empty()) {
        return TMessageButton::Ok;
    }
    if (TPrompts* prompts = TPrompts::Current()) {
        return prompts->ShowMessage(text, kind, options);
    }
    std::cerr << text << '\n';
    const bool isQuestion = kind == TMessageKind::YesNo || kind == TMessageKind::YesNoCancel;
    return isQuestion ? TMessageButton::No : TMessageButton::Ok;
}

std::optional<std::string> AskSecret(const std::string& question) {
    if (TPrompts* prompts = TPrompts::Current()) {
        return prompts->AskSecret(question);
    }
    std::cerr << question << '\n';
    return std::nullopt;
}
