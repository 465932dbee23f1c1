#include "signature/stores/TKeyContainer.h"

#include <cstring>

#include "platform/system/Prompts.h"

namespace {

void Wipe(std::string& text) {
    explicit_bzero(text.data(), text.size());
}

}  // namespace

TSecret::TSecret(TStoreText question, TStoreText declined, std::string_view subject) {
    std::optional<std::string> answer = AskSecret(StoreText(question, subject));
    if (!answer) {
        throw EStoreError(declined, subject);
    }
    FText = *answer;  // moving a short string would leave its bytes behind
    Wipe(*answer);
}

TSecret::~TSecret() {
    Wipe(FText);
}
