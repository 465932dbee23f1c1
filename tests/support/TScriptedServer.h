#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QTcpServer;
class QTcpSocket;

/// The server's end of one connection. It lives as long as the server, and stays open until someone closes it.
class TScriptedConnection {
public:
    explicit TScriptedConnection(QTcpSocket& socket) : FSocket(socket) {}

    /// What has arrived, less what the script has taken out.
    std::string Received;

    void Send(std::string_view bytes);

    /// Closes in good order, once all has been sent.
    void Close();

    /// Breaks the connection, as a crashing server does.
    void Reset();

    bool IsOpen() const;

private:
    QTcpSocket& FSocket;
};

/// A TCP server on loopback that does what a test tells it to, from the test's own event loop.
class TScriptedServer {
public:
    using TScript = std::function<void(TScriptedConnection& connection)>;

    /// Port 0 means a free one. Raises when it cannot listen.
    explicit TScriptedServer(int port = 0);
    virtual ~TScriptedServer();

    TScript OnAccept;

    /// Called whenever `Received` has grown.
    TScript OnReceive;

    std::list<TScriptedConnection> Connections;

    int Port() const;

    /// "127.0.0.1:port".
    std::string HostAndPort() const;

private:
    void Accept();

    std::unique_ptr<QTcpServer> FServer;
};

struct THttpRequest {
    std::string Method;
    std::string Target;
    std::string Header;  ///< as it came, from the request line to the empty line
    std::string Body;

    /// The value of a header field; empty when there is none.
    std::string Field(std::string_view name) const;
};

/// A whole HTTP answer. Each extra field ends in CR LF.
std::string HttpAnswer(std::string_view body, std::string_view status = "200 OK", std::string_view fields = {});

/// Reads whole HTTP requests, keeps them, and leaves the answers to the test.
class TScriptedHttpServer : public TScriptedServer {
public:
    using TAnswer = std::function<std::string(const THttpRequest& request)>;
    using THandler = std::function<void(const THttpRequest& request, TScriptedConnection& connection)>;

    /// Sends the bytes that the function gives, and closes.
    explicit TScriptedHttpServer(TAnswer answer);

    /// Leaves the connection to the function, which may also keep silent.
    explicit TScriptedHttpServer(THandler handler);

    std::vector<THttpRequest> Requests;

    std::string Url(std::string_view path = "/") const { return ("http://" + HostAndPort()).append(path); }
};

/// A port of loopback on which nothing listens.
int FreePort();
