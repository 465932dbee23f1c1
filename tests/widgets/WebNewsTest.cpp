#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include <QVBoxLayout>

#include "tests/support/TScriptedServer.h"
#include "tests/support/Waiting.h"
#include "tests/support/Windows.h"
#include "widgets/UnitWebNews.h"

namespace {

bool EngineIsLoaded() {
    std::stringstream libraries;
    libraries << std::ifstream("/proc/self/maps").rdbuf();
    return libraries.str().find("WebEngine") != std::string::npos;
}

TEST(NewsMarker, CountsOnlyForThisSessionAndWithAHeight) {
    using TCase = std::pair<std::string_view, std::optional<TNewsMarker>>;
    for (const auto& [source, expected] : {
             TCase{R"(<p><!--MorvantaNews ID="S" Height="60"--></p>)", {{60, true}}},
             TCase{R"(<!--MorvantaNews ID="other" SessionID="S" Height="5" Border="0" -->)", {{5, false}}},
             TCase{R"(<!--NORTAPnews ID="S" Height="7" Border="1"-->)", {{7, true}}},
             TCase{R"(<!--MorvantaNews ID="s" Height="60"--><!--MorvantaNews ID="S" Height="60"-->)", {}},
             TCase{R"(<!--MorvantaNews ID="S" Height="0"-->)", {}},
             TCase{R"(<!--MorvantaNews ID="S" Height="-4"-->)", {}},
             TCase{R"(<!--MorvantaNews ID="S" Height="tall"-->)", {}},
             TCase{R"(<!--MorvantaNews ID="S"--> Height="60")", {}},
             TCase{R"(<!--MorvantaNews <<"="-->)", {}},
             TCase{R"(ID="S" Height="60"-->)", {}},
         }) {
        EXPECT_EQ(ReadNewsMarker(source, "S"), expected) << source;
    }
}

class WebNews : public testing::Test {
protected:
    WebNews() {
        News.hide();
        News.OnShown = [this](TWebNews& strip) {
            ++TimesShown;
            strip.show();
        };
        (new QVBoxLayout(&Form))->addWidget(&News);
        Form.resize(500, 200);
        ShowAndWait(Form);
    }

    static std::string Page(const std::string& session, const std::string& marker, const std::string& body) {
        return HttpAnswer("<!--MorvantaNews ID=\"" + session + "\" " + marker + "-->" + body, "200 OK",
                          "Content-Type: text/html\r\n");
    }

    int TimesShown = 0;
    QWidget Form;
    TWebNews News{&Form};
};

TEST_F(WebNews, ShowsThePageOfItsSessionOnceAndFollowsItsLinks) {
    std::string session;
    const TScriptedHttpServer server([&](const THttpRequest& request) {
        if (request.Target.starts_with("/news/?a=")) {
            session = request.Target.substr(9, 12);
            return Page(session, R"(Height="60" Border="0")",
                        "<body bgcolor=red><a href=next style='position:fixed; inset:0'></a>");
        }
        return Page(session, R"(Height="90")", "<body bgcolor=blue>");
    });
    const auto cornerIs = [&](QColor color) {
        return WaitUntil([&] { return Screenshot(News).pixelColor(0, 0) == color; });
    };

    News.Navigate(server.Url("/news/?a=%session%&b=%session%"));
    ASSERT_TRUE(WaitUntil([&] { return TimesShown == 1; }));
    EXPECT_THAT(server.Requests.front().Target, testing::MatchesRegex("/news/\\?a=[0-9A-Z]{12}&b=%(25)?session%(25)?"));
    EXPECT_TRUE(cornerIs(Qt::red));
    EXPECT_TRUE(EngineIsLoaded());

    // The engine drops clicks until its first frame has settled.
    ASSERT_TRUE(WaitUntil([&] {
        Click(*News.childAt(20, 20));
        return WaitUntil([&] { return server.Requests.size() > 1; }, std::chrono::milliseconds(500));
    }));
    EXPECT_TRUE(cornerIs(Qt::blue));
    EXPECT_EQ(server.Requests.at(1).Target, "/news/next");
    EXPECT_EQ(News.height(), 60);
    EXPECT_EQ(TimesShown, 1);
}

TEST_F(WebNews, StaysHiddenAndLoadsNoEngineForAnotherSession) {
    const TScriptedHttpServer server([](const THttpRequest&, TScriptedConnection& connection) {
        connection.Send(Page("000000000000", R"(Height="60")", ""));
    });
    News.Navigate(server.Url("/?session=%session%"));
    ASSERT_TRUE(WaitUntil([&] { return !server.Requests.empty() && !server.Connections.front().IsOpen(); }));
    EXPECT_EQ(TimesShown, 0);
    EXPECT_FALSE(EngineIsLoaded());
}

}  // namespace
