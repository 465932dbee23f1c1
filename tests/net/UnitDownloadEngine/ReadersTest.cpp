#include <gmock/gmock.h>

#include "net/UnitDownloadEngine/Addresses.h"
#include "net/UnitDownloadEngine/FtpReplies.h"
#include "net/UnitDownloadEngine/LinkCapture.h"
#include "net/UnitDownloadEngine/THttpHeader.h"

using testing::ElementsAre;

namespace {

using TCases = std::vector<std::pair<std::string, std::string>>;

TEST(Addresses, AreCutIntoTheirParts) {
    const TAddress full = ParseAddress(" ftp://ana:a@b:c@host:2121/a/b?c@d ").value();
    EXPECT_EQ(full.HostProtocol + " " + full.HostName + " " + full.HostFile, "ftp host a/b?c@d");
    EXPECT_EQ(full.HostPort, 2121);
    EXPECT_EQ(full.Credentials, (TCredentials{"ana", "a@b:c"}));

    const TAddress bare = ParseAddress("host").value();
    EXPECT_EQ(bare.HostProtocol + " " + bare.HostName + " " + bare.HostFile, "http host ");
    EXPECT_EQ(bare.HostPort, 80);
    EXPECT_EQ(ParseAddress("host:81/go?to=ftp://other").value().HostName, "host");
}

TEST(Addresses, LinksResolveOnTheSameServerAndPort) {
    const TAddress base = ParseAddress("http://ana:word@host:81/a/b/c.php?x=/y").value();
    for (const auto& [link, url] : TCases{{"d", "http://host:81/a/b/d"},
                                          {"./d", "http://host:81/a/b/d"},
                                          {"../e/d", "http://host:81/a/e/d"},
                                          {"../../../../d", "http://host:81/d"},
                                          {"/go?to=http://other", "http://host:81/go?to=http://other"},
                                          {"ftp://other/d", "ftp://other/d"}}) {
        EXPECT_EQ(ResolveLink(base, link), url);
    }
    EXPECT_EQ(ResolveLink(ParseAddress("host").value(), "d"), "http://host/d");
}

TEST(Addresses, APageLeadsToItsNamesakeOrItsRefresh) {
    const std::string url = "http://host/get/a.zip";
    for (const auto& [page, link] :
         TCases{{R"(<a href="a.zip"> <a href="../real/a.zip">)", "http://host/real/a.zip"},
                {R"(<a href="http://other/a.zip?key=1">)", "http://other/a.zip?key=1"},
                {R"(<META HTTP-EQUIV="Refresh" CONTENT="5; URL=/Next">)", "http://host/Next"},
                {R"(<meta http-equiv="refresh" content="5"> <a href="x?url=y">)", ""},
                {R"(a.zip" <a href="a.zip"> "a.zip?)", ""}}) {
        EXPECT_EQ(FindNewLink(page, url, ParseAddress(url).value()).value_or(""), link) << page;
    }
}

TEST(HttpHeader, TellsWhereItsBodyBelongsOrThatItCannot) {
    using TCase = std::pair<std::string, std::optional<THttpBody>>;
    for (const auto& [text, body] : {
             TCase{"200 OK", THttpBody{}},
             TCase{"200 OK\r\ncontent-length:5 \r\nContent-Length: 5", THttpBody{0, 5, 5, true}},
             TCase{"206 Part\r\nContent-Range: bytes 5000000000-5000000009/5000000010",
                   THttpBody{5'000'000'000, 10, 5'000'000'010, true}},
             TCase{"206 Part\r\nContent-Range: bytes 0-9/*", THttpBody{0, 10, {}, false}},
             TCase{"200 OK\r\nContent-Range: bytes 5-9/20", THttpBody{5, 5, 20, false}},
             TCase{"206 Part", {}},
             TCase{"206 Part\r\nContent-Range: bytes 9-5/20", {}},
             TCase{"206 Part\r\nContent-Range: bytes 5-20/20", {}},
             TCase{"206 Part\r\nContent-Range: bytes 0-9223372036854775807/*", {}},
             TCase{"206 Part\r\nContent-Range: bytes 5-9/20\r\nContent-Length: 20", {}},
             TCase{"200 OK\r\nContent-Length: -5", {}},
             TCase{"200 OK\r\nContent-Length: 5\r\nContent-Length: 6", {}},
             TCase{"200 OK\r\nTransfer-Encoding: chunked", {}},
         }) {
        EXPECT_EQ(THttpHeader("HTTP/1.1 " + text).Body(), body) << text;
    }
}

TEST(HttpHeader, ReadsAllThreeFormsOfADate) {
    for (const char* text :
         {"Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT", "Sun Nov  6 08:49:37 1994"}) {
        EXPECT_EQ(ParseHttpDate(text), std::chrono::sys_seconds(std::chrono::seconds(784111777))) << text;
    }
    EXPECT_EQ(ParseHttpDate(""), std::nullopt);
    EXPECT_EQ(ParseHttpDate("Sun, 06 Nov"), std::nullopt);
}

TEST(FtpReplies, EndWithTheirLastLine) {
    TFtpReplyReader reader;
    EXPECT_THAT(reader.Read("220-Welcome\r\n 220 indented\r\n123 users are here\r\n220 Rea"), ElementsAre());
    EXPECT_THAT(reader.Read("dy\r\n150 Opening\r\n226\r\nwhat\r\n"),
                ElementsAre(TFtpReply{220, "220 Ready"}, TFtpReply{150, "150 Opening"}, TFtpReply{226, "226"},
                            TFtpReply{0, "what"}));

    EXPECT_EQ(ParsePassivePort("Entering Passive Mode (10,0,0,5,19,137)."), 5001);
    for (const char* argument : {"", "(10,0,0,5,19)", "(10,0,0,256,19,137)", "(evil,0,0,5,19,137)"}) {
        EXPECT_EQ(ParsePassivePort(argument), std::nullopt) << argument;
    }
}

}  // namespace
