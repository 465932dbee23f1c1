#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "tests/support/Commands.h"

/// A real server on a free port of loopback, with its files in a folder of its own below the current one. It accepts
/// connections once it is constructed.
class TLoopbackServer {
public:
    int Port() const { return FPort; }

    /// "127.0.0.1:port".
    std::string HostAndPort() const;

    /// The folder that it serves, with its trailing slash.
    std::string Root() const { return FFolder + "root/"; }

    /// Puts a file there, with the folders that it needs.
    void Publish(const std::string& path, std::string_view bytes) const;

    /// What it has noted about its clients so far.
    std::string Log() const;

protected:
    explicit TLoopbackServer(const std::string& name);

    /// Writes the configuration, in which PORT and FOLDER/ are replaced, and gives that file to the command.
    void Start(TCommand command, std::string_view configuration);

private:
    int FPort;
    std::string FFolder;
    std::unique_ptr<TBackgroundProcess> FProcess;
};

/// Its log has a line "METHOD TARGET STATUS RANGE" for each request.
class TNginx : public TLoopbackServer {
public:
    /// The directives go into its server block.
    explicit TNginx(std::string_view directives = {});

    std::string Url(std::string_view path = "/") const { return ("http://" + HostAndPort()).append(path); }
};

/// pyftpdlib, which admits anonymous users, and "ana" with the password "s3cret". Its log has a line for each command.
class TFtpServer : public TLoopbackServer {
public:
    /// It does not know the commands of the blank-separated list.
    explicit TFtpServer(std::string_view withoutCommands = {});

    std::string Url(std::string_view path = "/") const { return ("ftp://" + HostAndPort()).append(path); }
};

class TTinyproxy : public TLoopbackServer {
public:
    TTinyproxy();
};
