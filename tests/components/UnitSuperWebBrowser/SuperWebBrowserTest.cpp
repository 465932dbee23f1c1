#include <gmock/gmock.h>

#include "components/UnitSuperWebBrowser/TSuperWebBrowser.h"
#include "core/TCoreRuntime.h"
#include "core/UnitEncode/Encodings.h"
#include "platform/desktop/browser/TWebBrowser.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "tests/support/TScriptedServer.h"
#include "tests/support/Waiting.h"
#include "tests/support/Windows.h"

using namespace testing;

namespace {

const std::string Archive =
    "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=B\n\n"
    "--B\nContent-Type: text/html\nContent-Location: http://page.invalid/\n\n<body bgcolor=lime>\n--B--\n";

class SuperWebBrowser : public testing::Test {
protected:
    SuperWebBrowser() {
        Box = std::make_unique<TSuperWebBrowser>();
        Box->resize(200, 100);
        ShowAndWait(*Box);
    }

    bool Shows(QColor color) const {
        return WaitUntil([&] { return Screenshot(*Box).pixelColor(100, 80) == color; });
    }

    TCoreRuntime Runtime;
    std::unique_ptr<TSuperWebBrowser> Box;
};

TEST(MultipartDocuments, AreKnownByTheContentTypeOfTheirHeaders) {
    EXPECT_TRUE(IsMultipartDocument("MIME-Version: 1.0\r\nContent-Type: multipart/related\r\n\r\n--B"));
    EXPECT_TRUE(IsMultipartDocument(Archive));
    EXPECT_FALSE(IsMultipartDocument("<p>Content-Type: multipart/related</p>"));
    EXPECT_FALSE(IsMultipartDocument("Subject: x\r\n\r\nContent-Type: multipart/related\r\n\r\n"));
}

TEST_F(SuperWebBrowser, ShowsAnAddressAPageAndAnArchiveAndKeepsOnlyTheFileThatItShows) {
    const TScriptedHttpServer server(
        [](const THttpRequest&) { return HttpAnswer("<body bgcolor=red>", "200 OK", "Content-Type: text/html\r\n"); });
    ASSERT_TRUE(Box->Navigate(server.Url()));
    EXPECT_TRUE(Shows(Qt::red));
    EXPECT_EQ(Box->PageFile(), "");

    ASSERT_TRUE(Box->SetHtml(EncodeString("<body bgcolor=blue>", TEncoding::Mime64)));
    EXPECT_TRUE(Shows(Qt::blue));
    const std::string page = Box->PageFile();
    EXPECT_THAT(page, MatchesRegex(GetTempFolder() + "File[0-9A-F]{32}\\.htm"));
    EXPECT_EQ(ReadFile(page), "<body bgcolor=blue>");

    ASSERT_TRUE(Box->SetHtml(EncodeString(Archive, TEncoding::Zm)));
    EXPECT_TRUE(Shows(Qt::green));
    EXPECT_FALSE(FileExists(page)) << "replaced";
    const std::string archive = Box->PageFile();
    EXPECT_THAT(archive, EndsWith(".mht"));
    EXPECT_THAT(*ReadFile(archive), HasSubstr("multipart/related; boundary=B\r\n\r\n--B\r\n")) << "CR LF line ends";

    ASSERT_TRUE(Box->SetHtml(Archive)) << "not encoded";
    EXPECT_TRUE(Shows(Qt::green));
    EXPECT_FALSE(FileExists(archive));
    const std::string last = Box->PageFile();
    Box.reset();
    EXPECT_FALSE(FileExists(last)) << "at the end";
}

TEST_F(SuperWebBrowser, LetsGoOfItsPageForAnAddress) {
    ASSERT_TRUE(Box->SetHtml("<body bgcolor=blue>"));
    EXPECT_TRUE(Shows(Qt::blue));
    const std::string page = Box->PageFile();
    EXPECT_TRUE(Box->Navigate("about:blank"));
    EXPECT_TRUE(Shows(Qt::white));
    EXPECT_FALSE(FileExists(page));
    EXPECT_FALSE(Box->Navigate("http://news.invalid/"));
}

}  // namespace
