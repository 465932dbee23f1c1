#include "tests/support/TScriptedPrompts.h"

namespace {

template <class T>
std::optional<T> TakeNext(std::deque<T>& answers) {
    if (answers.empty()) {
        return std::nullopt;
    }
    T next = answers.front();
    answers.pop_front();
    return next;
}

}  // namespace

TMessageButton TScriptedPrompts::ShowMessage(const std::string& text, TMessageKind kind, const TMessageOptions&) {
    Messages.push_back(text);
    const bool isQuestion = kind == TMessageKind::YesNo || kind == TMessageKind::YesNoCancel;
    return isQuestion ? TakeNext(Answers).value_or(TMessageButton::No) : TMessageButton::Ok;
}

std::optional<std::string> TScriptedPrompts::AskSecret(const std::string& question) {
    SecretQuestions.push_back(question);
    return TakeNext(Secrets);
}
