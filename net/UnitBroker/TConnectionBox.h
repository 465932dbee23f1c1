#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "net/UnitBroker/TConnectionMessage.h"

/// The messages of one direction of one connection, the oldest first.
///
/// They are shared, so that one which is being handled outlasts whatever its handler does to the box.
class TConnectionBox {
public:
    using TMessage = std::shared_ptr<TConnectionMessage>;

    /// Named "M1", "M2" and so on. No name is given twice.
    TMessage NewMessage();
    void Remove(const TMessage& message);

    int Count() const { return static_cast<int>(FMessages.size()); }
    const std::vector<TMessage>& Messages() const { return FMessages; }

    /// The name compares exactly.
    TMessage FindMessage(std::string_view name) const;

    /// Of the messages in that state, the one with the lowest priority number; of equals, the oldest.
    TMessage NextByPriority(TMessageState state) const;

private:
    std::vector<TMessage> FMessages;
    std::int64_t FCreated = 0;
};
