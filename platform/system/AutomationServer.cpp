#include "platform/system/AutomationServer.h"

#include <algorithm>
#include <chrono>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVirtualObject>
#include <QEventLoop>
#include <QTimer>

#include "platform/system/TAutomationObject.h"

namespace {

/// The bus library answers a ping by itself, so a client that has only created its object is not known yet.
constexpr std::chrono::seconds FirstCallPatience(2);

TAutomationValues ArgumentsOf(const QDBusMessage& call) {
    TAutomationValues values;
    for (const QVariant& argument : call.arguments()) {
        if (argument.typeId() == QMetaType::Bool) {
            values.emplace_back(argument.toBool());
        } else {
            values.emplace_back(argument.toString().toStdString());
        }
    }
    return values;
}

QDBusMessage ReplyTo(const QDBusMessage& call, const TAutomationMethod& method) try {
    if (call.signature().toStdString() != method.Signature) {
        return call.createErrorReply(QDBusError::InvalidArgs, "The arguments do not fit the method.");
    }
    QDBusMessage reply = call.createReply();
    for (const TAutomationValue& value : method.Run(ArgumentsOf(call))) {
        const auto* text = std::get_if<std::string>(&value);
        reply << (text ? QVariant(QString::fromStdString(*text)) : QVariant(std::get<bool>(value)));
    }
    return reply;
} catch (const std::exception& error) {
    return call.createErrorReply(QDBusError::Failed, error.what());
}

/// The callers that are still on the bus.
class TClients {
public:
    explicit TClients(const QDBusConnection& bus) {
        FWatcher.setConnection(bus);
        FWatcher.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
        QObject::connect(&FWatcher, &QDBusServiceWatcher::serviceUnregistered, &FLoop, [this] { Review(); });
        FNextReview.callOnTimeout([this] { Review(); });
    }

    /// The client may have left before it is watched, so the bus is asked as well.
    void Add(const QString& client) {
        FWatcher.addWatchedService(client);
        FNextReview.start(0);
    }

    void WaitUntilAllHaveLeft() {
        FNextReview.start(FirstCallPatience);
        FLoop.exec();
    }

private:
    /// Repeats while there are clients, since a bus that goes away says nothing.
    void Review() {
        for (const QString& client : FWatcher.watchedServices()) {
            if (!IsOnTheBus(client)) {
                FWatcher.removeWatchedService(client);
            }
        }
        FNextReview.start(FirstCallPatience);
        if (FWatcher.watchedServices().isEmpty()) {
            FLoop.quit();
        }
    }

    bool IsOnTheBus(const QString& client) const {
        const QDBusConnection bus = FWatcher.connection();
        return bus.isConnected() && bus.interface()->isServiceRegistered(client);
    }

    QDBusServiceWatcher FWatcher;
    QTimer FNextReview;
    QEventLoop FLoop;
};

class TServer final : public QDBusVirtualObject {
public:
    TServer(const TAutomationClass& served, QDBusConnection& bus)
        : FClass(served), FName(QString::fromStdString(served.ProgId)), FBus(bus), FClients(bus) {}

    void Run() {
        const QString path = QString::fromStdString(AutomationObjectPath(FClass.ProgId));
        FBus.registerVirtualObject(path, this);
        if (FBus.registerService(FName)) {
            FClients.WaitUntilAllHaveLeft();
            Leave();
        }
        FBus.unregisterObject(path);
    }

private:
    /// The bus keeps the order of messages. Once it has confirmed that the name is free, every call that it had sent
    /// our way is in the event queue; and once it has answered a later question, it has our replies.
    void Leave() {
        FBus.unregisterService(FName);
        QCoreApplication::sendPostedEvents();
        FBus.interface()->call("GetId");
    }

    QString introspect(const QString&) const override { return QString::fromStdString(FClass.TypeLibrary); }

    /// What is not handled here gets the standard answer: the introspection data, or an error.
    bool handleMessage(const QDBusMessage& call, const QDBusConnection&) override {
        FClients.Add(call.service());
        const auto method = std::ranges::find(FClass.Methods, call.member().toStdString(), &TAutomationMethod::Name);
        if (method == FClass.Methods.end() || !(call.interface().isEmpty() || call.interface() == FName)) {
            return false;
        }
        const QDBusMessage reply = ReplyTo(call, *method);
        if (call.isReplyRequired()) {
            FBus.send(reply);
        }
        return true;
    }

    const TAutomationClass& FClass;
    QString FName;
    QDBusConnection& FBus;
    TClients FClients;
};

}  // namespace

bool ServeClients(const TAutomationClass& served) {
    const TBusConnection connection;
    if (!connection) {
        return false;
    }
    TServer(served, connection.Bus()).Run();
    return true;
}
