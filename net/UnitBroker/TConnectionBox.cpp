#include "net/UnitBroker/TConnectionBox.h"

#include <algorithm>

TConnectionBox::TMessage TConnectionBox::NewMessage() {
    return FMessages.emplace_back(std::make_shared<TConnectionMessage>("M" + std::to_string(++FCreated)));
}

void TConnectionBox::Remove(const TMessage& message) {
    std::erase(FMessages, message);
}

TConnectionBox::TMessage TConnectionBox::FindMessage(std::string_view name) const {
    const auto found = std::ranges::find(FMessages, name, &TConnectionMessage::Name);
    return found == FMessages.end() ? nullptr : *found;
}

TConnectionBox::TMessage TConnectionBox::NextByPriority(TMessageState state) const {
    TMessage next;
    for (const TMessage& message : FMessages) {
        if (message->State == state && (!next || message->Priority < next->Priority)) {
            next = message;
        }
    }
    return next;
}
