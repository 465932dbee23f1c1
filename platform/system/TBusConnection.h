#pragma once

#include <memory>

class QDBusConnection;

/// A connection to the user's session bus that is shared with nobody, and is closed with this object.
///
/// It reaches only a bus that is running. The library's own way in would launch a new one on a desktop that has none.
class TBusConnection {
public:
    TBusConnection();
    TBusConnection(const TBusConnection&) = delete;
    TBusConnection& operator=(const TBusConnection&) = delete;
    ~TBusConnection();

    /// False when there is no bus; whatever is then tried on `Bus` fails.
    explicit operator bool() const;

    QDBusConnection& Bus() const { return *FBus; }

private:
    std::unique_ptr<QDBusConnection> FBus;
};
