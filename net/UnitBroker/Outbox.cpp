#include <algorithm>
#include <ranges>

#include "core/UnitUtils/UniqueId.h"
#include "net/UnitBroker/TConnectionBroker.h"
#include "net/UnitBroker/TConnectionClient.h"

// A handler may change the outbox, so nothing here holds on to an entry across an event.

void TConnectionClient::Send(std::string id, std::string text, const TSendOptions& options) {
    FOutbox.push_back({NewUniqueId(TIdForm::Guid), std::move(id), std::move(text), options});
}

void TConnectionClient::FlushOutbox() {
    FCleared = false;
    std::vector<TOutboxEntry> batch;
    for (TOutboxEntry& entry : FOutbox) {
        if (!std::exchange(entry.Sent, true)) {
            batch.push_back(entry);
        }
    }
    std::erase_if(FOutbox, [](const TOutboxEntry& entry) { return entry.ID.empty(); });

    const std::shared_ptr<TConnectionBroker> broker = FBroker;
    for (TOutboxEntry& entry : batch) {
        broker->Send(entry.ID.empty() ? "" : entry.Name, std::move(entry.Text), entry.Options.Urgent,
                     entry.Options.Secure);
    }
}

void TConnectionClient::Acknowledged(const TConnectionMessage& message, bool success) {
    if (!IsBrokerControlMessage(message)) {
        MessageDelivered(message.CallerId, success);
    }
}

bool TConnectionClient::MessageDelivered(const std::string& name, bool success) {
    const auto find = [&] { return std::ranges::find(FOutbox, name, &TOutboxEntry::Name); };
    auto entry = find();
    if (entry == FOutbox.end()) {
        return true;
    }
    entry->Sent = false;
    bool keep = entry->Options.Persistent && !success;
    const std::string id = entry->ID;
    if (!id.empty() && !FLife.Fire(OnDelivery, *this, id, keep, success)) {
        return false;
    }
    if (entry = find(); !keep && entry != FOutbox.end()) {
        FOutbox.erase(entry);
    }
    return true;
}

void TConnectionClient::FailOutbox() {
    if (!std::exchange(FCleared, true)) {
        FailEntries(false);
    }
}

bool TConnectionClient::FailEntries(bool onlySent) {
    std::vector<std::string> newestFirst;
    for (TOutboxEntry& entry : std::views::reverse(FOutbox)) {
        if (std::exchange(entry.Sent, false) || !onlySent) {
            newestFirst.push_back(entry.Name);
        }
    }
    return std::ranges::all_of(newestFirst, [this](const std::string& name) { return MessageDelivered(name, false); });
}
