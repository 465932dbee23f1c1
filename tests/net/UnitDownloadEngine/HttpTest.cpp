#include <filesystem>

#include "net/UnitDownloadEngine/HttpRequests.h"
#include "tests/net/UnitDownloadEngine/DownloadTest.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

using Http = DownloadTest;

TEST_F(Http, FetchesEverySizeInRangesWithAndWithoutAMap) {
    const TNginx nginx;
    for (const std::size_t size : {0, 1, 2, 51199, 51200, 51201, 153600, 1'700'001}) {
        const std::string content = RandomBytes(size);
        nginx.Publish("file", content);
        for (const char* avoidMapping : {"0", "1"}) {
            SCOPED_TRACE(std::to_string(size) + " " + avoidMapping);
            EXPECT_TRUE(Fetch(nginx.Url("/file"), {{"Sockets", "3"}, {"AvoidMapping", avoidMapping}}) == content);
            EXPECT_EQ(Job->Size("Content-Length"), size);
            EXPECT_EQ(Job->Value("Download.Ranges.Count") + Job->Value("Download.Ranges.1.Status"), "");
            EXPECT_FALSE(FileExists(Job->JobSideFileName("map")));
        }
    }
    EXPECT_EQ(Job->Value("Download.Ratio"), "100%");
    EXPECT_THAT(nginx.Log(), AllOf(HasSubstr("206 bytes=512000-1024000\n"), HasSubstr("206 bytes=512000-1023999\n")));
    EXPECT_EQ(JobLog(), "0 StartUp " + nginx.Url("/file") + "\n0 Connect " + nginx.HostAndPort() +
                            "\n2 Connected \n4  HTTP/1.1 200 OK\n0 Download \n2 Success \n");
}

TEST_F(Http, TheTargetGetsItsFolderNameAndDateFromTheJobAndTheServer) {
    const TNginx nginx;
    nginx.Publish("a b.crl", "list");
    OutputOf({"touch", "--date=@784111777", nginx.Root() + "a b.crl"});
    Configure({{"AllocFileSizeWithBlanks", "1"}, {"IncreaseSocketPower", "1"}});
    for (const std::string scheme : {"", "HTTP://"}) {
        const std::string folder = "new/" + std::to_string(scheme.size());
        EXPECT_EQ(Fetch(scheme + nginx.HostAndPort() + "/a b.crl?x=1", {{"SaveAs", ""}, {"DownloadDirectory", folder}}),
                  "list");
        EXPECT_EQ(OutputOf({"stat", "--format=%Y", folder + "/a b.crl"}), "784111777\n");
    }
}

TEST_F(Http, AServerWithoutRangesIsAskedOnceAndNeverResumed) {
    const TNginx nginx("max_ranges 0;");
    const std::string content = RandomBytes(130'000);
    nginx.Publish("file", content);
    EXPECT_TRUE(Fetch(nginx.Url("/file"), {{"Sockets", "3"}}) == content);
    EXPECT_EQ(nginx.Log(), "HEAD /file 200 -\nGET /file 200 -\n");
    EXPECT_EQ(Job->Value("Download.LastReset"), "Normal Startup");
    EXPECT_TRUE(Run() == content);
    EXPECT_EQ(Job->Value("Download.LastReset"), "Ranges Not Accepted By Server");
    EXPECT_FALSE(Job->Flag("Accept-Ranges"));
}

TEST_F(Http, WritesItsRequestsLineByLine) {
    const TScriptedHttpServer server(
        [](const THttpRequest&) { return HttpAnswer("abc", "200 OK", "Accept-Ranges: bytes\r\n"); });
    Fetch("http://Aladdin:open sesame@" + server.HostAndPort() + "/a?b", {{"Referer", "http://page.invalid/"}});
    const std::string common =
        " /a?b HTTP/1.0\r\nUser-Agent: DownloadEngine\r\nReferer: http://page.invalid/\r\nHost: 127.0.0.1\r\n"
        "Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n";
    EXPECT_EQ(server.Requests.at(0).Header, "HEAD" + common + "\r\n");
    EXPECT_EQ(server.Requests.at(1).Header, "GET" + common + "Range: bytes=0-2\r\n\r\n");

    NewJob(server.Url(), {{"Method", "POST"}, {"AvoidHead", "1"}}).MultipartFields = {{"a", "1\r\n2"}, {"b", ""}};
    EXPECT_EQ(Run(), "abc");
    EXPECT_EQ(Job->Value("Download.Content-Length.Unique"), "3");
    const THttpRequest& post = server.Requests.at(2);
    const std::string boundary = post.Body.substr(2, 30);
    const std::string part = "--" + boundary +
                             "\r\nContent-Type: application/octet-stream\r\nContent-Transfer-Encoding: binary\r\n"
                             "Content-Disposition: form-data; name=";
    EXPECT_THAT(boundary, testing::MatchesRegex("927AbC([A-Z][a-z]){9}KdN036"));
    EXPECT_EQ(post.Field("Content-Type"), "multipart/form-data, boundary=\"" + boundary + "\"");
    EXPECT_EQ(post.Body, part + "\"a\"\r\n\r\n1\r\n2\r\n" + part + "\"b\"\r\n\r\n\r\n--" + boundary + "--\r\n");
}

TEST_F(Http, GoesThroughAProxy) {
    const TNginx nginx;
    const TTinyproxy proxy;
    const std::string content = RandomBytes(200'000);
    nginx.Publish("file", content);
    Configure({{"HTTP.ProxyEnabled", "1"},
               {"HTTP.ProxyHost", "127.0.0.1"},
               {"HTTP.ProxyPort", std::to_string(proxy.Port())}});
    EXPECT_TRUE(Fetch(nginx.Url("/file"), {{"Sockets", "2"}}) == content);
    EXPECT_THAT(proxy.Log(), HasSubstr("GET " + nginx.Url("/file") + " HTTP/1.0"));
}

TEST_F(Http, FollowsRedirectsButNotForEver) {
    const TFtpServer ftp;
    const TNginx nginx("absolute_redirect off; location = /a/b/old { return 302 ../c/new; }"
                       "location = /loop { return 301 /loop; } location = /secure { return 302 https://127.0.0.1/; }"
                       "location = /ftp { return 302 FTP://" +
                       ftp.HostAndPort() + "/file; }");
    nginx.Publish("a/c/new", "moved");
    ftp.Publish("file", "by FTP");
    for (const char* avoidHead : {"0", "1"}) {
        EXPECT_EQ(Fetch(nginx.Url("/a/b/old"), {{"AvoidHead", avoidHead}, {"SaveAs", ""}}), "moved");
        EXPECT_EQ(Job->Value("URL"), nginx.Url("/a/c/new"));
        EXPECT_THAT(FileNamesIn("in"), ElementsAre("new", "target"));
        EXPECT_EQ(Fetch(nginx.Url("/ftp"), {{"AvoidHead", avoidHead}}), "by FTP");
        EXPECT_EQ(Fetch(nginx.Url("/a/b/old"), {{"AvoidHead", avoidHead}, {"AvoidRedirection", "1"}}), std::nullopt);
        DeleteFile("in/target._");
    }
    Configure({{"AlwaysRetry", "1"}});
    EXPECT_EQ(Fetch(nginx.Url("/loop")), std::nullopt);
    EXPECT_EQ(Fetch(nginx.Url("/secure")), std::nullopt);
}

TEST_F(Http, CapturesTheFileThatAPageLinksTo) {
    const TNginx nginx;
    const std::string page = R"(<HTML><a href="real/a.zip">)";
    nginx.Publish("a.zip", page);
    nginx.Publish("real/a.zip", "archive");
    EXPECT_EQ(Fetch(nginx.Url("/a.zip")), page);
    Configure({{"AggressiveCapturing", "1"}});
    EXPECT_EQ(Fetch(nginx.Url("/a.zip")), "archive");
    EXPECT_EQ(Fetch(nginx.Url("/a.zip"), {{"AvoidCheckForNewLink", "1"}}), page);

    DeleteFile(nginx.Root() + "real/a.zip");
    EXPECT_EQ(Fetch(nginx.Url("/a.zip")), std::nullopt);
    EXPECT_EQ(ReadFile(Target), "old");
    nginx.Publish("a.zip", page.substr(6));
    EXPECT_EQ(Fetch(nginx.Url("/a.zip")), page.substr(6)) << "no web page, so its links do not count";
}

class HttpLogin : public DownloadTest {
protected:
    HttpLogin() {
        EXPECT_TRUE(ReplaceFile("users", "ana:{PLAIN}s3cret\n"));
        Nginx.Publish("file", "private");
        Engine.ExternalInterface.WriteString = [this, write = Engine.ExternalInterface.WriteString](
                                                   auto section, auto key, auto value) {
            Trace.append(value) += '\n';
            write(section, key, value);
        };
    }

    void TearDown() override {
        EXPECT_THAT(Trace, HasSubstr("User-Agent: "));
        for (const std::string& secret :
             {std::string("s3cret"), std::string("Authorization"), BasicCredentials({"ana", "s3cret"})}) {
            EXPECT_THAT(Trace, Not(HasSubstr(secret)));
        }
    }

    TScriptedHttpServer Stranger{[](const THttpRequest&) { return HttpAnswer("public"); }};
    TNginx Nginx{"auth_basic Files; auth_basic_user_file " + std::filesystem::absolute("users").string() +
                 "; location = /near { return 302 /file; } location = /far { return 302 " + Stranger.Url() + "; }"};
};

TEST_F(HttpLogin, AsksUntilTheServerAgrees) {
    std::vector<std::string> questions;
    Engine.AskCredentials = [&](const std::string& realm, const TCredentials& last) {
        questions.push_back(realm + " " + last.UserID + ":" + last.UserPwd);
        return TCredentials{"ana", questions.size() == 1 ? "wrong" : "s3cret"};
    };
    EXPECT_EQ(Fetch(Nginx.Url("/file")), "private");
    EXPECT_THAT(questions, ElementsAre("\"Files\" :", "\"Files\" ana:wrong"));
    EXPECT_EQ(Fetch("ana:s3cret@" + Nginx.HostAndPort() + "/file"), "private");
    EXPECT_EQ(questions.size(), 2);
}

TEST_F(HttpLogin, ARefusalIsNotRetriedAndTheJobMayGoMeanwhile) {
    Configure({{"AlwaysRetry", "1"}});
    EXPECT_EQ(Fetch(Nginx.Url("/file")), std::nullopt);
    Engine.AskCredentials = [this](const std::string&, const TCredentials&) {
        Job.reset();
        return TCredentials{"ana", "s3cret"};
    };
    Start();
    EXPECT_TRUE(RunUntil([this] { return !Job; }));
}

TEST_F(HttpLogin, CredentialsFollowARedirectOnlyOnTheSameServer) {
    const TKeys login{
        {"UseCustomAuthentication", "1"}, {"Authentication.UserID", "ana"}, {"Authentication.UserPwd", "s3cret"}};
    EXPECT_EQ(Fetch(Nginx.Url("/near"), login), "private");
    EXPECT_EQ(Fetch(Nginx.Url("/far"), login), "public");
    for (const THttpRequest& request : Stranger.Requests) {
        EXPECT_EQ(request.Field("Authorization"), "");
    }
}

}  // namespace
