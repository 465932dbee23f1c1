#include <filesystem>
#include <functional>

#include <QTest>

#include "components/TSuperFormComponents.h"
#include "components/UnitComponent/TCommandButton.h"
#include "components/UnitMMedia/TMMedia.h"
#include "components/UnitSuperWebBrowser/TSuperWebBrowser.h"
#include "core/UnitEncode/Encodings.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "platform/system/Files.h"
#include "tests/superform/TViewerTest.h"
#include "tests/superform/UnitSuForm/TSuperFormTest.h"
#include "tests/support/Servers.h"
#include "tests/support/TNextDialog.h"
#include "tests/support/TPrivateSound.h"
#include "tests/support/TestMedia.h"
#include "tests/support/Waiting.h"

using namespace std::chrono_literals;
using namespace testing;

namespace {

class MediaAndWebElements : public TViewerTest {
protected:
    TPrivateSound Sound;  // made after the viewer's window, but before any player
    TSuperFormComponents Components{Engine};
};

TEST_F(MediaAndWebElements, TakeTheirFilesAndPagesFromTheDefinitionAndTheRecord) {
    MakeVideo("clip.avi");
    const std::string video = EncodeString(*ReadFile("clip.avi"), TEncoding::Mime64);
    const std::string page = EncodeString("<body bgcolor=blue>", TEncoding::Mime64);
    Load(R"(<AVI Name="clip" FieldName="Clip" Width="300" Height="200" Default=")" + video +
         R"("/><MMedia Name="sound" FieldName="Sound" Top="200"/><WebBrowser Name="web" FieldName="Page" Left="300" )"
         R"(Width="200" Height="100" HTML=")" +
         page + R"("/>)");

    auto& clip = Named<TMMedia>("clip");
    EXPECT_EQ(ValueOf("clip"), "[avi]" + video);
    PulseFor(Clock, 100ms);
    ASSERT_TRUE(WaitUntil([&] { return clip.Player().IsOpen(); }));
    EXPECT_THAT(clip.FileName(), EndsWith(".avi"));

    auto& web = Named<TSuperWebBrowser>("web");
    EXPECT_THAT(web.PageFile(), EndsWith(".htm"));
    EXPECT_EQ(ValueOf("web"), "") << "it hands no value back";
    const std::string first = web.PageFile();
    Set("web", "<body bgcolor=red>");
    EXPECT_FALSE(FileExists(first));
    EXPECT_EQ(ReadFile(web.PageFile()), "<body bgcolor=red>");

    MakeSound("tone.mp3");
    const std::string sound = "[mp3]" + EncodeString(*ReadFile("tone.mp3"), TEncoding::Detect);
    Set("sound", sound);
    EXPECT_EQ(ValueOf("sound"), sound);
    EXPECT_EQ(Changes, 0);
}

TEST_F(MediaAndWebElements, PlayFetchAndOpenFilesAsTheirAttributesSay) {
    const TDownloadEngine downloads;
    const TNginx server;
    MakeSound("tone.mp3");
    MakeSound("tone.wav");
    server.Publish("tone.wav", *ReadFile("tone.wav"));
    const std::string sound = EncodeString(*ReadFile("tone.mp3"), TEncoding::Mime64);
    Load(
        R"(<MP3 Name="auto" FieldName="A" AutoPlay="1" Default=")" + sound + R"("/>)" +
        R"(<MP3 Name="dashed" FieldName="B" Top="50" Auto-Play="1" Default=")" + sound + R"("/>)" +
        R"(<MP3 Name="still" FieldName="C" Top="100" Default=")" + sound + R"("/>)" +
        R"(<MMedia Name="remote" FieldName="D" Top="150" AsyncImage="URL,wav,)" + server.Url("/tone.wav") + R"("/>)" +
        R"(<MMedia Name="open" FieldName="E" Top="200" AllowRuntime="1"/><MMedia Name="closed" FieldName="F" Top="250"/>)");
    const auto mode = [&](const char* name) { return Named<TMMedia>(name).Player().Mode(); };
    const auto turnsUntil = [&](const std::function<bool()>& done) {
        return WaitUntil([&] {
            PulseFor(Clock, 20ms);
            return done();
        });
    };
    EXPECT_TRUE(turnsUntil([&] { return mode("auto") == TPlayerMode::Playing; }));
    EXPECT_TRUE(turnsUntil([&] { return mode("dashed") == TPlayerMode::Playing; }));
    EXPECT_TRUE(Named<TMMedia>("still").Player().IsOpen());
    EXPECT_EQ(mode("still"), TPlayerMode::Stopped);

    EXPECT_TRUE(turnsUntil([&] { return Named<TMMedia>("remote").Player().IsOpen(); })) << "fetched";
    EXPECT_THAT(server.Log(), HasSubstr("/tone.wav"));
    EXPECT_EQ(ReadFile(Named<TMMedia>("remote").FileName()), ReadFile("tone.wav"));

    QTest::mouseDClick(&Control(Named("closed"), "Display"), Qt::LeftButton);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no dialog without the attribute";
    {
        const TNextDialog choose(ChooseFile(std::filesystem::absolute("tone.wav")));
        QTest::mouseDClick(&Control(Named("open"), "Display"), Qt::LeftButton);
    }
    EXPECT_EQ(Named<TMMedia>("open").FileName(), std::filesystem::absolute("tone.wav"));
    EXPECT_TRUE(turnsUntil([&] { return Changes == 1; }));
    EXPECT_THAT(Prompts.Messages, IsEmpty());
}

class MediaAndWebExample : public TSuperFormTest {
protected:
    TSuperFormComponents Components{Engine};
};

TEST_F(MediaAndWebExample, ShowsItsPageAndOffersToOpenARecording) {
    Form->LoadFromText(ReadFile(SourceFile("docs/examples/media-and-web.xml")).value_or(""));
    const std::string page = Named<TSuperWebBrowser>("notes").PageFile();
    EXPECT_THAT(ReadFile(page).value_or(""), HasSubstr("<h3>Before you sign</h3>"));
    EXPECT_TRUE(Control<TCommandButton>(Named("clip"), "cmdOpen").isVisible());
    EXPECT_FALSE(Control<TCommandButton>(Named("clip"), "cmdPlay").isVisible());
    EXPECT_EQ(ValueOf("clip"), "");
    EXPECT_THAT(ClippedTexts(*Form), IsEmpty());
    EXPECT_THAT(Prompts.Messages, IsEmpty());
    delete Form.data();
    EXPECT_FALSE(FileExists(page));
}

}  // namespace
