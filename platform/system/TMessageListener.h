#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/system/TBusConnection.h"

class QTimer;

/// Hears a registered message, such as "MorvantaSign.Quit", which any program of the user may post:
///
///     dbus-send --session --type=signal /Morvanta Morvanta.Messages.Post string:MorvantaSign.Quit
///
/// The handler runs from the event loop for as long as the listener lives. Without a bus it never runs.
class TMessageListener {
public:
    TMessageListener(std::string_view message, std::function<void()> handler);
    ~TMessageListener();

private:
    TBusConnection FConnection;
    std::unique_ptr<QTimer> FRelay;
};
