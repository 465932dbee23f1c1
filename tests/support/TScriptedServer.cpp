#include "tests/support/TScriptedServer.h"

#include <optional>
#include <stdexcept>

#include <sys/socket.h>

#include <QTcpServer>
#include <QTcpSocket>

#include "core/UnitUtils/Strings.h"

namespace {

std::optional<THttpRequest> TakeRequest(std::string& received) {
    const std::size_t end = received.find("\r\n\r\n");
    if (end == std::string::npos) {
        return std::nullopt;
    }
    THttpRequest request{.Header = received.substr(0, end + 4)};
    const std::size_t length = ParseInteger(request.Field("Content-Length")).value_or(0);
    if (received.size() < request.Header.size() + length) {
        return std::nullopt;
    }
    request.Body = std::exchange(received, {}).substr(request.Header.size());
    std::string_view line = request.Header;
    request.Method = CutToken(line, " ");
    request.Target = CutToken(line, " ");
    return request;
}

}  // namespace

void TScriptedConnection::Send(std::string_view bytes) {
    if (IsOpen()) {
        FSocket.write(bytes.data(), static_cast<qint64>(bytes.size()));
        FSocket.flush();
    }
}

void TScriptedConnection::Close() {
    FSocket.disconnectFromHost();
}

void TScriptedConnection::Reset() {
    const linger atOnce{.l_onoff = 1, .l_linger = 0};
    setsockopt(static_cast<int>(FSocket.socketDescriptor()), SOL_SOCKET, SO_LINGER, &atOnce, sizeof atOnce);
    FSocket.abort();
}

bool TScriptedConnection::IsOpen() const {
    return FSocket.state() == QAbstractSocket::ConnectedState;
}

TScriptedServer::TScriptedServer(int port) : FServer(std::make_unique<QTcpServer>()) {
    if (!FServer->listen(QHostAddress::LocalHost, static_cast<quint16>(port))) {
        throw std::runtime_error("cannot listen: " + FServer->errorString().toStdString());
    }
    QObject::connect(FServer.get(), &QTcpServer::newConnection, [this] { Accept(); });
}

TScriptedServer::~TScriptedServer() = default;

int TScriptedServer::Port() const {
    return FServer->serverPort();
}

std::string TScriptedServer::HostAndPort() const {
    return "127.0.0.1:" + std::to_string(Port());
}

void TScriptedServer::Accept() {
    while (QTcpSocket* socket = FServer->nextPendingConnection()) {
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);  // or a small piece waits for an acknowledgement
        TScriptedConnection& connection = Connections.emplace_back(*socket);
        QObject::connect(socket, &QTcpSocket::readyRead, [this, socket, &connection] {
            connection.Received += socket->readAll().toStdString();
            if (OnReceive) {
                OnReceive(connection);
            }
        });
        if (OnAccept) {
            OnAccept(connection);
        }
    }
}

std::string THttpRequest::Field(std::string_view name) const {
    for (std::string_view line : SplitList(Header, "\r\n")) {
        if (SameText(CutToken(line, ":"), name)) {
            return std::string(Trim(line));
        }
    }
    return {};
}

std::string HttpAnswer(std::string_view body, std::string_view status, std::string_view fields) {
    return FormatText("HTTP/1.0 %s\r\nContent-Length: %d\r\n%s\r\n%s",
                      {status, std::to_string(body.size()), fields, body});
}

TScriptedHttpServer::TScriptedHttpServer(TAnswer answer)
    : TScriptedHttpServer([answer = std::move(answer)](const THttpRequest& request, TScriptedConnection& connection) {
          connection.Send(answer(request));
          connection.Close();
      }) {}

TScriptedHttpServer::TScriptedHttpServer(THandler handler) {
    OnReceive = [this, handler = std::move(handler)](TScriptedConnection& connection) {
        if (const std::optional<THttpRequest> request = TakeRequest(connection.Received)) {
            Requests.push_back(*request);
            handler(*request, connection);
        }
    };
}

int FreePort() {
    return TScriptedServer().Port();
}
