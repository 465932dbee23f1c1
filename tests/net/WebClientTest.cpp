#include "net/TWebClient.h"
#include "platform/system/Folders.h"
#include "tests/net/UnitDownloadEngine/DownloadTest.h"

using testing::ElementsAre;

namespace {

class WebClient : public DownloadTest {
protected:
    /// The result in that encoding, as `OnDone` sees it.
    std::optional<std::string> Post(const std::string& url, TEncoding code = TEncoding::Detect) {
        std::vector<std::optional<std::string>> results;
        Client->OnDone = [&](TWebClient& client) { results.push_back(client.GetResult(code)); };
        Client->Post(url, "text/plain", "410042");
        EXPECT_TRUE(RunUntil([this] { return !Client->IsBusy(); }));
        RunPulses(5);
        EXPECT_EQ(results.size(), 1);
        return results.at(0);
    }

    void TearDown() override {
        Client.reset();
        EXPECT_THAT(FileNamesIn(GetTempFolder()), ElementsAre());
    }

    std::string Answer = HttpAnswer("a\x1A\r\nz");
    TScriptedHttpServer Server{[this](const THttpRequest&) { return Answer; }};
    std::unique_ptr<TWebClient> Client = std::make_unique<TWebClient>();
};

TEST_F(WebClient, PostsOnceAndGivesTheWholeAnswer) {
    EXPECT_EQ(Post(Server.Url("/update")), "a\x1A\r\nz");
    EXPECT_EQ(Client->GetResult(), std::nullopt);
    ASSERT_EQ(Server.Requests.size(), 1);
    EXPECT_EQ(Server.Requests[0].Header, "POST /update HTTP/1.0\r\nUser-Agent: DownloadEngine\r\nHost: 127.0.0.1\r\n"
                                         "Content-Length: 3\r\nContent-Type: text/plain\r\n\r\n");
    EXPECT_EQ(Server.Requests[0].Body, std::string("A\0B", 3));
    EXPECT_EQ(Post(Server.Url(), TEncoding::Hex), "611A0D0A7A");
    Answer = "HTTP/1.0 204 No Content\r\n\r\n";
    EXPECT_EQ(Post(Server.Url()), "");
}

TEST_F(WebClient, EveryFailureEndsWithoutAResult) {
    Configure({{"AlwaysRetry", "1"}});
    Client->MaxAnswerSize = 10;
    EXPECT_EQ(Post("http://update.invalid/"), std::nullopt);
    for (const std::string& answer : {HttpAnswer("", "302 Found", "Location: /next\r\n"), HttpAnswer("sorry", "500 No"),
                                      HttpAnswer("hello").substr(0, 40), HttpAnswer("far too long")}) {
        Answer = answer;
        EXPECT_EQ(Post(Server.Url()), std::nullopt) << answer;
    }
    EXPECT_EQ(Server.Requests.size(), 4);
}

TEST_F(WebClient, ItsHandlerMayPostAgainOrDestroyIt) {
    int results = 0;
    Client->OnDone = [&](TWebClient& client) {
        results += client.GetResult().has_value() ? 1 : 0;
        results == 1 ? client.Post(Server.Url(), "text/plain", "") : Client.reset();
    };
    Client->Post("http://abandoned.invalid/", "text/plain", "");
    Client->Post(Server.Url(), "text/plain", "");
    EXPECT_TRUE(RunUntil([this] { return !Client; }));
    EXPECT_EQ(results, 2);
}

}  // namespace
