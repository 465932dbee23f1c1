#include "platform/system/ScreenSaver.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>

#include "platform/system/TBusConnection.h"

namespace {

bool IsActive(const TBusConnection& connection, const QString& service) {
    constexpr int PatienceMs = 200;
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, "/" + QString(service).replace('.', '/'), service, "GetActive");
    call.setAutoStartService(false);
    const QDBusReply<bool> reply = connection.Bus().call(call, QDBus::Block, PatienceMs);
    return reply.isValid() && reply.value();
}

}  // namespace

bool IsScreenSaverActive() {
    const TBusConnection connection;
    return IsActive(connection, "org.freedesktop.ScreenSaver") || IsActive(connection, "org.gnome.ScreenSaver");
}
