#include <filesystem>

#include <gmock/gmock.h>

#include "core/UnitUtils/Strings.h"
#include "platform/desktop/browser/TWebBrowser.h"
#include "platform/system/Files.h"
#include "tests/support/TScriptedServer.h"
#include "tests/support/Waiting.h"
#include "tests/support/Windows.h"

namespace {

class WebBrowser : public testing::Test {
protected:
    WebBrowser() {
        Browser.resize(200, 100);
        Browser.OnNavigateComplete = [this](bool loaded) { Outcomes.push_back(loaded); };
        ShowAndWait(Browser);
    }

    static std::string Write(const std::string& name, const std::string& text) {
        EXPECT_TRUE(ReplaceFile(name, text));
        return std::filesystem::absolute(name);
    }

    bool Shows(QColor color) {
        return WaitUntil([&] { return Screenshot(Browser).pixelColor(100, 80) == color; });
    }

    std::vector<bool> Outcomes;
    TWebBrowser Browser;
};

TEST_F(WebBrowser, ShowsAddressesFilesAndArchivesInTheSameWindow) {
    const WId window = Browser.winId();
    const TScriptedHttpServer server(
        [](const THttpRequest&) { return HttpAnswer("<body bgcolor=red>", "200 OK", "Content-Type: text/html\r\n"); });
    ASSERT_TRUE(Browser.Navigate(server.Url()));
    EXPECT_TRUE(Shows(Qt::red));
    ASSERT_TRUE(Browser.Navigate(Write("a page #1.htm", "<body bgcolor=blue>")));
    EXPECT_TRUE(Shows(Qt::blue));
    ASSERT_TRUE(Browser.Navigate(
        Write("archive.mht", "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=B\r\n\r\n"
                             "--B\r\nContent-Type: text/html\r\nContent-Location: http://page.invalid/\r\n\r\n"
                             "<body bgcolor=lime>\r\n--B--\r\n")));
    EXPECT_TRUE(Shows(Qt::green));
    ASSERT_TRUE(Browser.Navigate("about:blank"));
    EXPECT_TRUE(Shows(Qt::white));
    EXPECT_EQ(Browser.winId(), window);
}

TEST_F(WebBrowser, LoadsNoEngineForABlankPageOrAPlaceholderHost) {
    EXPECT_TRUE(Browser.Navigate("about:blank"));
    EXPECT_FALSE(Browser.Navigate("http://news.invalid/"));
    EXPECT_TRUE(Browser.findChildren<QWidget*>().isEmpty());
}

TEST_F(WebBrowser, ALocalPageShowsPicturesFromTheWebButReadsNeitherFilesNorOtherSites) {
    Write("secret.js", "stolen.push('script')");
    Write("secret.htm", "<script>parent.postMessage('frame', '*')</script>");
    const std::string picture = "<svg xmlns='http://www.w3.org/2000/svg' width='7' height='7'/>";
    Write("secret.svg", picture);
    const TScriptedHttpServer server(
        [&](const THttpRequest&) { return HttpAnswer(picture, "200 OK", "Content-Type: image/svg+xml\r\n"); });
    const std::string page = ReplaceAll(R"(
        <script>stolen = []; onmessage = event => stolen.push(event.data)</script>
        <script src="secret.js"></script><iframe src="secret.htm"></iframe>
        <img id="local" src="secret.svg"><img id="remote" src="SERVER/picture">
        <script>onload = () => {
            for (const target of ["secret.js", "SERVER/private"]) {
                try {
                    const request = new XMLHttpRequest();
                    request.open("GET", target, false);
                    request.send();
                    stolen.push(target);
                } catch {}
            }
            if (local.naturalWidth) stolen.push("picture");
            new Image().src = "SERVER/report?width=" + remote.naturalWidth + "&stolen=" + stolen;
            setTimeout(() => location = "secret.htm");
        }</script>)",
                                        "SERVER/", server.Url());

    ASSERT_TRUE(Browser.Navigate(Write("page.htm", page)));
    ASSERT_TRUE(
        WaitUntil([&] { return !server.Requests.empty() && server.Requests.back().Target.starts_with("/report"); }));
    EXPECT_EQ(server.Requests.back().Target, "/report?width=7&stolen=");
    EXPECT_TRUE(WaitUntil([&] { return !Outcomes.empty() && !Outcomes.back(); }));
}

}  // namespace
