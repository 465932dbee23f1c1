#include "net/TClientSocket.h"

#include <array>

#include <fcntl.h>
#include <sys/socket.h>

#include <QCoreApplication>
#include <QNetworkProxy>
#include <QTcpSocket>

#include "core/UnitUtils/DateTime.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"
#include "platform/system/Clock.h"

namespace {

constexpr std::size_t PieceSize = 51200;

static_assert(static_cast<int>(TSocketError::Refused) == QAbstractSocket::ConnectionRefusedError &&
              static_cast<int>(TSocketError::Reset) == QAbstractSocket::RemoteHostClosedError &&
              static_cast<int>(TSocketError::HostNotFound) == QAbstractSocket::HostNotFoundError &&
              static_cast<int>(TSocketError::Timeout) == QAbstractSocket::SocketTimeoutError);

int OptionOf(const TFileHandle& socket, int option) {
    int value = 0;
    socklen_t size = sizeof value;
    getsockopt(socket.Descriptor(), SOL_SOCKET, option, &value, &size);
    return value;
}

}  // namespace

// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks): Qt frees a queued call, out of the analyser's sight
bool TClientSocket::Open(const std::string& host, int port) {
    Close();
    FSocket = new QTcpSocket(QCoreApplication::instance());
    FSocket->setProxy(QNetworkProxy::NoProxy);
    FSocket->setReadBufferSize(4 * PieceSize);
    FLastActivity = TickCount();
    if (host.empty() || IsPlaceholderHost(host) || port < 1 || port > 65535) {
        Later([this] { Ended(TSocketError::HostNotFound); });
        return false;
    }
    BindEvents();
    FSocket->connectToHost(ToQString(host), static_cast<quint16>(port));
    return true;
}

void TClientSocket::BindEvents() {
    QObject::connect(FSocket, &QTcpSocket::connected, [this] {
        FDescriptor = TFileHandle(fcntl(static_cast<int>(FSocket->socketDescriptor()), F_DUPFD_CLOEXEC, 0));
        Later([this] { Connected(); });
    });
    QObject::connect(FSocket, &QTcpSocket::readyRead, [this] { Later([this] { ReadAll(); }); });
    QObject::connect(FSocket, &QTcpSocket::bytesWritten, [this] { FLastActivity = TickCount(); });
    QObject::connect(FSocket, &QTcpSocket::errorOccurred, [this](QAbstractSocket::SocketError error) {
        Later([this, error] { Ended(static_cast<TSocketError>(error)); });
    });
}

/// Qt reports some outcomes from within connectToHost() and flush(), so all events take a turn through the event loop.
/// The work is dropped when this connection has been given up by then.
void TClientSocket::Later(std::function<void()> work) {
    const auto run = [this, socket = FSocket, alive = FLife.Watch(), work = std::move(work)] {
        if (!alive.expired() && FSocket == socket) {
            work();
        }
    };
    QMetaObject::invokeMethod(FSocket, run, Qt::QueuedConnection);
}
// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

void TClientSocket::Send(std::string_view bytes) {
    if (FSocket && FSocket->state() != QAbstractSocket::UnconnectedState) {
        FSocket->write(bytes.data(), static_cast<qint64>(bytes.size()));
        FSocket->flush();
    }
}

void TClientSocket::Close() {
    if (QTcpSocket* socket = std::exchange(FSocket, nullptr)) {
        socket->disconnect();
        socket->abort();
        socket->deleteLater();
        FDescriptor = {};
    }
}

bool TClientSocket::IsSilent() const {
    return IsActive() && std::chrono::milliseconds(TicksSince(FLastActivity)) >= SilenceLimit;
}

std::string TClientSocket::PeerAddress() const {
    return FSocket ? ToText(FSocket->peerAddress().toString()) : std::string();
}

std::string TClientSocket::DescribeOptions() const {
    std::string text;
    for (const auto& [name, option] : {std::pair{"SO_OOBINLINE=", SO_OOBINLINE},
                                       {"SO_DEBUG=", SO_DEBUG},
                                       {"SO_PRIORITY=", SO_PRIORITY},
                                       {"SO_DONTROUTE=", SO_DONTROUTE},
                                       {"SO_KEEPALIVE=", SO_KEEPALIVE},
                                       {"SO_RCVBUF=", SO_RCVBUF}}) {
        AppendWithSeparator(text, name + std::to_string(OptionOf(FDescriptor, option)), " ");
    }
    return text;
}

int TClientSocket::ReceiveBufferSize() const {
    return OptionOf(FDescriptor, SO_RCVBUF);
}

void TClientSocket::SetReceiveBufferSize(int size) {
    setsockopt(FDescriptor.Descriptor(), SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
}

void TClientSocket::Connected() {
    FLastActivity = TickCount();
    FLife.Fire(OnConnect);
}

/// False when a handler has ended this connection.
bool TClientSocket::ReadAll() {
    QTcpSocket* const socket = FSocket;
    std::array<char, PieceSize> piece;
    while (socket->bytesAvailable() > 0) {
        const std::string_view bytes(piece.data(), std::max<qint64>(socket->read(piece.data(), piece.size()), 0));
        FLastActivity = TickCount();
        if (!FLife.Fire(OnRead, bytes) || FSocket != socket) {
            return false;
        }
    }
    return true;
}

void TClientSocket::Ended(TSocketError error) {
    if (!ReadAll()) {
        return;
    }
    const bool inGoodOrder = error == TSocketError::Reset && !WasReset();
    Close();
    if (inGoodOrder) {
        FLife.Fire(OnDisconnect);
    } else {
        FLife.Fire(OnError, error);
    }
}

/// Qt reports a reset like the end of the data, after which a torn answer would look whole. A second descriptor of the
/// connection can tell them apart: after a reset it has no peer.
bool TClientSocket::WasReset() const {
    sockaddr_storage peer{};
    socklen_t size = sizeof peer;
    return getpeername(FDescriptor.Descriptor(), reinterpret_cast<sockaddr*>(&peer), &size) != 0;
}
