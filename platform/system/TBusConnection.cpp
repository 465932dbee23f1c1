#include "platform/system/TBusConnection.h"

#include <QDBusConnection>
#include <QUrl>

namespace {

/// Empty when the only way to a bus is to launch one.
QString SessionBusAddress() {
    const QString announced = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray runtimeFolder = qgetenv("XDG_RUNTIME_DIR");
    if (announced.isEmpty() && !runtimeFolder.isEmpty()) {
        return "unix:path=" + (runtimeFolder + "/bus").toPercentEncoding("/", "~");
    }
    QStringList alternatives = announced.split(';');
    alternatives.removeIf([](const QString& address) { return address.startsWith("autolaunch:"); });
    return alternatives.join(';');
}

QString NewConnectionName() {
    static std::uint64_t count = 0;
    return QString("Morvanta%1").arg(++count);
}

}  // namespace

TBusConnection::TBusConnection() {
    const QString address = SessionBusAddress();
    const QString name = NewConnectionName();
    FBus = std::make_unique<QDBusConnection>(address.isEmpty() ? QDBusConnection(name)
                                                               : QDBusConnection::connectToBus(address, name));
}

TBusConnection::~TBusConnection() {
    const QString name = FBus->name();
    FBus.reset();
    QDBusConnection::disconnectFromBus(name);
}

TBusConnection::operator bool() const {
    return FBus->isConnected();
}
