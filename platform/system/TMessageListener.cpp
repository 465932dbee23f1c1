#include "platform/system/TMessageListener.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTimer>

TMessageListener::TMessageListener(std::string_view message, std::function<void()> handler)
    : FRelay(std::make_unique<QTimer>()) {
    if (!FConnection) {
        return;
    }
    // The bus delivers only to named slots. A timer has one, and passes the call on to any function.
    FRelay->setSingleShot(true);
    FRelay->callOnTimeout(std::move(handler));
    QDBusConnection& bus = FConnection.Bus();
    bus.connect({}, "/Morvanta", "Morvanta.Messages", "Post", {QString::fromUtf8(message)}, "s", FRelay.get(),
                SLOT(start()));
    // Subscribing awaits no answer. Once the bus has answered something later, no message is missed.
    bus.interface()->call("GetId");
}

TMessageListener::~TMessageListener() = default;
