// Whatever a server sends or withholds, a job ends with the right bytes, or fails with the old target untouched.

#include "net/TClientSocket.h"
#include "tests/net/UnitDownloadEngine/DownloadTest.h"

using namespace std::chrono_literals;
using testing::HasSubstr;

namespace {

using BadServers = DownloadTest;

TEST_F(BadServers, RangesThatAreNotTheOnesAskedForAreNeverPutTogether) {
    const std::string content = RandomBytes(200'000);
    const std::string other = RandomBytes(200'000);
    const std::size_t end = content.size() - 1;
    using TAnswer = std::function<std::string(std::size_t first, std::size_t last)>;
    for (const auto& [name, answer] : std::vector<std::pair<const char*, TAnswer>>{
             {"whole content", [&](auto, auto) { return HttpAnswer(content); }},
             {"always the start", [&](auto first, auto last) { return PartAnswer(content, 0, last - first); }},
             {"later", [&](auto first, auto last) { return PartAnswer(content, first + 1, last); }},
             {"longer", [&](auto first, auto) { return PartAnswer(content, first, end); }},
             {"shorter",
              [&](auto first, auto last) { return PartAnswer(content, first, std::min(first + 30'000, last)); }},
             {"with a tail", [&](auto first, auto last) { return PartAnswer(content, first, last) + "tail"; }},
             {"of another length", [&](auto first, auto last) { return PartAnswer(other + "x", first, last); }},
             {"of another date",
              [&](auto first, auto last) { return PartAnswer(other, first, last, "Last-Modified: 2\r\n"); }},
             {"unsatisfiable", [](auto, auto) { return HttpAnswer("", "416 No"); }},
         }) {
        const TScriptedHttpServer server([&, &answer = answer](const THttpRequest& request) {
            if (request.Method == "HEAD") {
                return RangeHead(content.size(), "Last-Modified: 1\r\n");
            }
            return request.Field("Range").empty() ? HttpAnswer(content) : std::apply(answer, RangeOf(request));
        });
        EXPECT_TRUE(Fetch(server.Url(), {{"Sockets", "3"}}) == content) << name;
    }
}

TEST_F(BadServers, ABrokenAnswerFailsAlsoAfterItsRetries) {
    Configure({{"MaxRetries", "2"}});
    for (const std::string& answer : std::vector<std::string>{
             "",
             "HTTP/1.0 200 OK\r\nContent-Le",
             "HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nshort",
             "HTTP/1.0 404 2 bad\r\n\r\nnot found",
             "SSH-2.0 200 OK\r\n\r\nhello",
             "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
             "HTTP/1.0 206 Part\r\nContent-Range: bytes 0-4/10\r\n\r\nhello",
             "HTTP/1.0 206 Part\r\nContent-Range: bytes 5-9/10\r\n\r\nhello",
             "HTTP/1.0 200 OK\r\nContent-Length: 999999999999999999\r\n\r\nhello",
             "HTTP/1.0 302 Found\r\nLocation: /a\rHost: b\r\n\r\n",
             "HTTP/1.0 200 OK\r\nPadding: " + std::string(70'000, 'x') + "\r\n\r\nhello",
         }) {
        const TScriptedHttpServer server([&answer](const THttpRequest&) { return answer; });
        for (const char* avoidHead : {"0", "1"}) {
            EXPECT_EQ(Fetch(server.Url(), {{"AvoidHead", avoidHead}}), std::nullopt) << answer.substr(0, 70);
        }
    }
}

TEST_F(BadServers, ABodyWithoutALengthIsWholeOnlyIfNothingSaysOtherwise) {
    std::string head = "HTTP/1.0 200 OK\r\n\r\n";
    const TScriptedHttpServer server([&head](const THttpRequest& request) {
        return request.Method == "HEAD" ? head : "HTTP/1.0 200 OK\r\n\r\nhello";
    });
    NewJob(server.Url());
    ASSERT_TRUE(ReplaceFile("in/target._", "what an earlier try has left"));
    EXPECT_EQ(Run(), "hello");
    head = RangeHead(10);
    EXPECT_EQ(Fetch(server.Url()), std::nullopt);

    TScriptedHttpServer crashing(
        [](const THttpRequest&, TScriptedConnection& client) { client.Send("HTTP/1.0 200 OK\r\n\r\nhel"); });
    NewJob(crashing.Url(), {{"AvoidHead", "1"}});
    Start();
    ASSERT_TRUE(RunUntil([this] { return Job->Size("Download.DownloadedSize") == 3; }));
    crashing.Connections.back().Reset();
    EXPECT_EQ(Outcome(), std::nullopt);
}

TEST_F(BadServers, ATornAnswerIsFetchedAgainFromWhereTheServerAllows) {
    const std::string content = RandomBytes(1000);
    Configure({{"MaxRetries", "1"}});
    for (const bool ranges : {true, false}) {
        int gets = 0;
        const TScriptedHttpServer server([&](const THttpRequest& request) {
            if (request.Method == "HEAD") {
                return ranges ? RangeHead(1000) : HttpAnswer(content);
            }
            const std::string answer = ranges ? PartAnswer(content, RangeOf(request).first, 999) : HttpAnswer(content);
            return ++gets == 1 ? answer.substr(0, answer.size() - 400) : answer;
        });
        EXPECT_EQ(Fetch(server.Url()), content);
        EXPECT_EQ(server.Requests.at(2).Field("Range"), ranges ? "bytes=600-999" : "");
    }
}

TEST_F(BadServers, SilenceFailsAfterAMinute) {
    for (const std::string sent : {"", "HTTP/1.0 200 OK\r\n\r\nhel"}) {
        const TScriptedHttpServer server(
            [&sent](const THttpRequest&, TScriptedConnection& client) { client.Send(sent); });
        NewJob(server.Url(), {{"AvoidHead", sent.empty() ? "0" : "1"}});
        Start();
        ASSERT_TRUE(RunUntil(
            [&] { return sent.empty() ? !server.Requests.empty() : Job->Size("Download.DownloadedSize") > 0; }));
        Step(SilenceLimit - 1s);
        RunPulses(5);
        EXPECT_FALSE(Job->Flag("Failed"));
        Step(1s);
        EXPECT_EQ(Outcome(), std::nullopt);
        EXPECT_THAT(JobLog(), HasSubstr("1 Error 5\n1 Fail"));
    }
}

TEST_F(BadServers, AHeadThatTricklesFailsAfterFiveMinutes) {
    for (const std::string scheme : {"http://", "ftp://"}) {
        TScriptedServer server;
        NewJob(scheme + server.HostAndPort());
        Start();
        ASSERT_TRUE(RunUntil([&] { return !server.Connections.empty(); }));
        for (auto waited = 0s; waited < ShortAnswerLimit; waited += 30s) {
            server.Connections.front().Send("2");
            RunPulses(5);
            EXPECT_FALSE(Job->Flag("Failed")) << scheme << waited.count();
            Step(30s);
        }
        EXPECT_EQ(Outcome(), std::nullopt);
        EXPECT_THAT(JobLog(), HasSubstr("1 Error 5\n1 Fail"));
    }
}

TEST_F(BadServers, NoContentOutgrowsTheJobsLimit) {
    Configure({{"AlwaysRetry", "1"}});
    for (const std::string length : {"", "Content-Length: 1000\r\n"}) {
        const std::string content(1000, 'x');
        const TScriptedHttpServer server(
            [&](const THttpRequest&) { return "HTTP/1.0 200 OK\r\n" + length + "\r\n" + content; });
        for (const char* avoidHead : {"0", "1"}) {
            EXPECT_EQ(Fetch(server.Url(), {{"MaxSize", "999"}, {"AvoidHead", avoidHead}}), std::nullopt);
            EXPECT_EQ(Fetch(server.Url(), {{"MaxSize", "1000"}, {"AvoidHead", avoidHead}}), content);
        }
    }
}

TEST_F(BadServers, ABadAddressFailsAtOnceAndSendsNothing) {
    const TScriptedServer server;
    const std::string at = server.HostAndPort();
    Configure({{"AlwaysRetry", "1"}});
    for (const std::string& url :
         {"http://" + at + "/a\r\nCookie: x", "ftp://" + at + "/a\r\nDELE b", "http://" + at + "/a\n",
          "http://" + at + std::string("/a\0b", 4), "https://" + at, "ldap://" + at + "/cn=x", "file:/" + at,
          "http://" + at + "x/", std::string("http:///a"), std::string()}) {
        EXPECT_EQ(Fetch(url), std::nullopt) << url;
    }
    EXPECT_EQ(Fetch("http://" + at, {{"Referer", "a\r\nCookie: x"}}), std::nullopt);
    EXPECT_EQ(Fetch("ftp://" + at, {{"UseCustomAuthentication", "1"}, {"Authentication.UserID", "a\r\nDELE b"}}),
              std::nullopt);
    EXPECT_TRUE(server.Connections.empty());
}

}  // namespace
