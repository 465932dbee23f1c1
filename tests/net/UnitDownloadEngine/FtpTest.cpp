#include <map>

#include "net/TClientSocket.h"
#include "tests/net/UnitDownloadEngine/DownloadTest.h"

using namespace std::chrono_literals;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

using Ftp = DownloadTest;

/// An FTP server that knows neither REST nor a file's size, and whose replies a test can replace.
class TScriptedFtpServer : public TScriptedServer {
public:
    using TTransfer = std::function<void(TScriptedConnection& control, TScriptedConnection& data)>;

    explicit TScriptedFtpServer(TTransfer retrieve) : FRetrieve(std::move(retrieve)) {
        OnAccept = [this](TScriptedConnection& control) { control.Send(Replies[""] + "\r\n"); };
        OnReceive = [this](TScriptedConnection& control) {
            const std::string command = std::exchange(control.Received, {}).substr(0, 4);
            control.Send(Replies.try_emplace(command, "502 Unknown").first->second + "\r\n");
            if (command == "RETR") {
                ASSERT_TRUE(WaitUntil([this] { return FData.Connections.size() == Connections.size(); }));
                FRetrieve(control, FData.Connections.back());
            }
        };
        Replies["PASV"] = FormatText("227 Passive (127,0,0,1,%d,%d)",
                                     {std::to_string(FData.Port() / 256), std::to_string(FData.Port() % 256)});
    }

    std::string Url() const { return "ftp://" + HostAndPort() + "/file"; }

    std::map<std::string, std::string> Replies{{"", "220-Welcome\r\n220 Ready"},
                                               {"USER", "331 Password"},
                                               {"PASS", "202 In"},
                                               {"TYPE", "200 OK"},
                                               {"RETR", "150 Go"}};

private:
    TTransfer FRetrieve;
    TScriptedServer FData;
};

TScriptedFtpServer::TTransfer SendHelloAndReply(const std::string& reply) {
    return [reply](TScriptedConnection& control, TScriptedConnection& data) {
        data.Send("hello");
        data.Close();
        control.Send(reply);
        control.Close();
    };
}

TEST_F(Ftp, FetchesRangesOverSeveralLogins) {
    const TFtpServer server;
    const std::string content = RandomBytes(700'000);
    server.Publish("pub/a b", content);
    EXPECT_TRUE(Fetch(server.Url("/pub/a%20b"), {{"Sockets", "3"}}) == content);
    EXPECT_THAT(server.Log(), AllOf(StartsWith("USER anonymous\nPASS nobody@host.invalid\nREST 1\nTYPE A\nPASV\n"
                                               "LIST pub/a b\nTYPE I\nSIZE pub/a b\nQUIT\n"),
                                    HasSubstr("REST 614400\nRETR pub/a b\n")));
    EXPECT_THAT(Job->Value("Download.Last-Modified"), AllOf(HasSubstr(" 700000 "), testing::EndsWith(" a b")));
}

TEST_F(Ftp, DoesWithoutRestAndWithoutSize) {
    const std::string content = RandomBytes(300'000);
    for (const std::string missing : {"REST", "SIZE", "REST SIZE LIST"}) {
        const TFtpServer server(missing);
        server.Publish("file", content);
        server.Publish("empty", "");
        EXPECT_TRUE(Fetch(server.Url("/file"), {{"Sockets", "3"}}) == content) << missing;
        EXPECT_EQ(CountOccurrences("RETR", server.Log()), 1);
        EXPECT_EQ(CountOccurrences("REST 0", server.Log()), missing == "SIZE" ? 1 : 0);
        EXPECT_EQ(Fetch(server.Url("/empty")), "");
    }
}

TEST_F(Ftp, LogsInWithoutTracingThePassword) {
    const TFtpServer server;
    server.Publish("file", "hello");
    EXPECT_EQ(Fetch("ftp://ana:s3cret@" + server.HostAndPort() + "/file"), "hello");
    EXPECT_EQ(Fetch("ftp://ana:wrong@" + server.HostAndPort() + "/file"), std::nullopt);
    EXPECT_THAT(JobLog(), HasSubstr("4  530 "));
    EXPECT_EQ(Fetch(server.Url("/missing")), std::nullopt);
    EXPECT_THAT(JobLog(), HasSubstr("4  550 "));

    TScriptedFtpServer quoting({});
    quoting.Replies["PASS"] = "500 'PASS s3cret' not understood";
    EXPECT_EQ(Fetch("ftp://ana:s3cret@" + quoting.HostAndPort()), std::nullopt);
    EXPECT_THAT(Trace + JobLog(), AllOf(HasSubstr("USER ana"), Not(HasSubstr("s3cret"))));
}

TEST_F(Ftp, ATransferCountsOnlyWithTheServersWordAndItsWholeSize) {
    EXPECT_EQ(Fetch(TScriptedFtpServer(SendHelloAndReply("226 Done\r\n")).Url()), "hello");
    for (const char* reply : {"426 Aborted\r\n", "451 Disk error\r\n", "22", ""}) {
        EXPECT_EQ(Fetch(TScriptedFtpServer(SendHelloAndReply(reply)).Url()), std::nullopt) << reply;
    }
    for (const auto& [command, reply] : TKeys{{"", "421 Busy"},
                                              {"", "220-" + std::string(300'000, 'x') + "\r\n220 Ready"},
                                              {"PASV", "227 Passive (nowhere)"},
                                              {"PASV", "227 Passive (127,0,0,1,0,0)"},
                                              {"SIZE", "213 6"},
                                              {"SIZE", "213 9223372036854775807"}}) {
        TScriptedFtpServer server(SendHelloAndReply("226 Done\r\n"));
        server.Replies[command] = reply;
        EXPECT_EQ(Fetch(server.Url()), std::nullopt) << reply.substr(0, 30);
    }

    TScriptedServer hangingUp;
    hangingUp.OnAccept = &TScriptedConnection::Close;
    EXPECT_EQ(Fetch("ftp://" + hangingUp.HostAndPort()), std::nullopt);
}

TEST_F(Ftp, DataComeFromTheServerItselfWhateverHostItNames) {
    TScriptedFtpServer server(SendHelloAndReply("226 Done\r\n"));
    server.Replies["PASV"] = ReplaceAll(server.Replies["PASV"], "(127,0,0,1,", "(127,0,0,2,");
    EXPECT_EQ(Fetch(server.Url()), "hello");
}

TEST_F(Ftp, AQuietControlConnectionIsNoSilenceWhileDataFlow) {
    TScriptedConnection* flow = nullptr;
    const TScriptedFtpServer server([&flow](TScriptedConnection&, TScriptedConnection& data) { flow = &data; });
    NewJob(server.Url());
    Start();
    ASSERT_TRUE(RunUntil([&flow] { return flow; }));
    for (int sent = 1; sent <= 3; ++sent) {
        flow->Send("x");
        ASSERT_TRUE(RunUntil([&] { return Job->Size("Download.DownloadedSize") == sent; }));
        Step(SilenceLimit - 10s);
    }
    EXPECT_THAT(JobLog(), Not(HasSubstr("Error")));
    Step(10s);
    EXPECT_EQ(Outcome(), std::nullopt);
}

TEST_F(Ftp, GoesThroughAnHttpProxy) {
    const TScriptedHttpServer proxy([](const THttpRequest& request) {
        return request.Target.ends_with("/old") ? HttpAnswer("", "302 Found", "Location: new\r\n")
                                                : HttpAnswer("hello", "200 OK", "Accept-Ranges: bytes\r\n");
    });
    Configure(
        {{"FTP.ProxyEnabled", "1"}, {"FTP.ProxyHost", "127.0.0.1"}, {"FTP.ProxyPort", std::to_string(proxy.Port())}});
    EXPECT_EQ(Fetch("ftp://files.invalid/old"), "hello");
    const std::string common = " ftp://files.invalid/new HTTP/1.0\r\nHost: files.invalid:21\r\n";
    EXPECT_EQ(proxy.Requests.at(1).Header, "HEAD" + common + "\r\n");
    EXPECT_EQ(proxy.Requests.at(2).Header, "GET" + common + "Proxy-Connection: Keep-Alive\r\nRange: bytes=0-4\r\n\r\n");
}

}  // namespace
