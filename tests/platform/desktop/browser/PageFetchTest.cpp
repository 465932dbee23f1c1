#include <gtest/gtest.h>

#include "platform/desktop/browser/TPageFetch.h"
#include "platform/system/Files.h"
#include "tests/support/Servers.h"
#include "tests/support/TScriptedServer.h"
#include "tests/support/Waiting.h"

namespace {

std::optional<TWebPage> Fetch(const std::string& address,
                              std::chrono::milliseconds patience = std::chrono::minutes(2)) {
    std::optional<TWebPage> result;
    std::unique_ptr<TPageFetch> fetch;
    const auto keep = [&](std::optional<TWebPage> page) {
        fetch.reset();
        result = std::move(page);
    };
    fetch = std::make_unique<TPageFetch>(address, keep, patience);
    EXPECT_TRUE(WaitUntil([&] { return !fetch; })) << address;
    return result;
}

TEST(PageFetch, FollowsARedirectionToAPageOfTheLargestSize) {
    const TNginx server("location = /old { return 302 /new.html; } location = /new.html { default_type text/html; }");
    const std::string source(TPageFetch::MaxSize, 'x');
    server.Publish("new.html", source);

    const std::optional<TWebPage> page = Fetch(server.Url("/old"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Address, server.Url("/new.html"));
    EXPECT_EQ(page->ContentType, "text/html");
    EXPECT_TRUE(page->Source == source);
}

TEST(PageFetch, GivesNothingForWhatIsNotAWholeWebPage) {
    const TNginx server(R"(location = /loop { return 302 /loop; }
                           location = /local { return 302 file:///etc/passwd; }
                           location = /placeholder { return 302 http://news.invalid/; })");
    server.Publish("large", std::string(TPageFetch::MaxSize + 1, 'x'));
    const TScriptedHttpServer cut(
        [](const THttpRequest&) { return "HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\nhalf"; });

    for (const std::string& address :
         {server.Url("/missing"), server.Url("/large"), server.Url("/loop"), server.Url("/local"),
          server.Url("/placeholder"), cut.Url(), "http://127.0.0.1:" + std::to_string(FreePort()),
          "file://" + server.Root() + "large", std::string("http://news.invalid/"), std::string()}) {
        EXPECT_FALSE(Fetch(address)) << address;
    }
}

TEST(PageFetch, GivesUpOnASilentServerAndCanBeAbandoned) {
    TScriptedServer silent;
    EXPECT_FALSE(Fetch("http://" + silent.HostAndPort(), std::chrono::milliseconds(100)));

    TScriptedServer other;
    auto fetch = std::make_unique<TPageFetch>("http://" + other.HostAndPort(), [](const auto&) { FAIL(); });
    ASSERT_TRUE(WaitUntil([&] { return !other.Connections.empty(); }));
    fetch.reset();
    EXPECT_TRUE(WaitUntil([&] { return !other.Connections.front().IsOpen(); }));
}

}  // namespace
