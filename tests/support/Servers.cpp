#include "tests/support/Servers.h"

#include <filesystem>
#include <stdexcept>

#include <QTcpSocket>

#include "core/UnitUtils/Strings.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "tests/support/TScriptedServer.h"
#include "tests/support/Waiting.h"

namespace {

constexpr std::string_view NginxConfiguration = R"(
daemon off;
master_process off;
pid FOLDER/pid;
events {}
http {
    log_format brief '$request_method $request_uri $status $http_range';
    access_log FOLDER/log brief;
    client_body_temp_path FOLDER/temp;
    fastcgi_temp_path FOLDER/temp;
    proxy_temp_path FOLDER/temp;
    scgi_temp_path FOLDER/temp;
    uwsgi_temp_path FOLDER/temp;
    sendfile on;
    server {
        listen 127.0.0.1:PORT;
        root FOLDER/root;
        %s
    }
})";

constexpr std::string_view FtpScript = R"(
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

class Handler(FTPHandler):
    authorizer = DummyAuthorizer()
    auth_failed_timeout = 0.01
    proto_cmds = {name: rule for name, rule in FTPHandler.proto_cmds.items() if name not in "%s".split()}

    def on_login(self, user):
        self._current_type = "i"  # in the ASCII mode that it starts in, it refuses REST

    def pre_process_command(self, line, command, argument):
        with open("FOLDER/log", "a") as log:
            print(line, file=log)
        super().pre_process_command(line, command, argument)

Handler.authorizer.add_anonymous("FOLDER/root")
Handler.authorizer.add_user("ana", "s3cret", "FOLDER/root")
FTPServer(("127.0.0.1", PORT), Handler).serve_forever()
)";

constexpr std::string_view TinyproxyConfiguration = R"(
Listen 127.0.0.1
Port PORT
Timeout 60
MaxClients 50
LogFile "FOLDER/log"
LogLevel Connect
)";

bool Accepts(int port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    return socket.waitForConnected();
}

void Write(const std::string& path, std::string_view bytes) {
    if (!CreateFolders(FolderOf(path)) || !ReplaceFile(path, bytes)) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace

TLoopbackServer::TLoopbackServer(const std::string& name)
    : FPort(FreePort()), FFolder(std::filesystem::absolute(name + "-" + std::to_string(FPort) + "/")) {
    CreateFolders(Root());
}

std::string TLoopbackServer::HostAndPort() const {
    return "127.0.0.1:" + std::to_string(FPort);
}

void TLoopbackServer::Publish(const std::string& path, std::string_view bytes) const {
    Write(Root() + path, bytes);
}

std::string TLoopbackServer::Log() const {
    return ReadFile(FFolder + "log").value_or("");
}

void TLoopbackServer::Start(TCommand command, std::string_view configuration) {
    command.push_back(FFolder + "configuration");
    Write(command.back(), ReplaceAll(ReplaceAll(configuration, "PORT", std::to_string(FPort)), "FOLDER/", FFolder));
    FProcess = std::make_unique<TBackgroundProcess>(command);
    if (!WaitUntil([this] { return Accepts(FPort); })) {
        throw std::runtime_error(command.front() + " does not listen");
    }
}

TNginx::TNginx(std::string_view directives) : TLoopbackServer("nginx") {
    Start({"/usr/sbin/nginx", "-e", "stderr", "-c"}, FormatText(NginxConfiguration, {directives}));
}

TFtpServer::TFtpServer(std::string_view withoutCommands) : TLoopbackServer("ftp") {
    Start({"/usr/bin/python3"}, FormatText(FtpScript, {withoutCommands}));
}

TTinyproxy::TTinyproxy() : TLoopbackServer("tinyproxy") {
    Start({"tinyproxy", "-d", "-c"}, TinyproxyConfiguration);
}
