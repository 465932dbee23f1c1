#include <sstream>

#include <gmock/gmock.h>

#include <QAbstractButton>

#include "components/TSuperFormComponents.h"
#include "components/UnitAcm/Acm1Stream.h"
#include "components/UnitVoice/TVoice.h"
#include "core/TCoreRuntime.h"
#include "core/UnitEncode/Encodings.h"
#include "core/UnitResourceCenter/TResourceCenter.h"
#include "tests/components/UnitAcm/AcmEvents.h"
#include "tests/superform/TViewerTest.h"
#include "tests/support/Commands.h"
#include "tests/support/TPrivateSound.h"
#include "tests/support/TSandbox.h"
#include "tests/support/TScriptedPrompts.h"
#include "tests/support/Waiting.h"
#include "tests/support/Windows.h"

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

/// A voice element in a window, on the real clock, with the texts and pictures that the programs ship.
class Voice : public testing::Test {
protected:
    Voice() {
        ResourceCenter().SetFolder(BuiltProgram("superform") + "/");
        Element = new TVoice(&Window);
        Element->move(10, 10);
        Element->OnChange = [this] { ++Changes; };
        Window.resize(110, 45);
        ShowAndWait(Window);
    }

    /// The commands that can be given now.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const char* name : {"cmdRec", "cmdPlay", "cmdStop", "cmdErase"}) {
            if (Control(*Element, name).isVisible()) {
                shown.emplace_back(name + 3);
            }
        }
        return shown;
    }

    void Command(const char* name) { Click(Control(*Element, name)); }

    TScriptedPrompts Prompts;
    TCoreRuntime Runtime;
    QWidget Window;
    TVoice* Element = nullptr;
    int Changes = 0;
};

TEST_F(Voice, GivesBackTheValueAsItWasSetWhetherItDecodesOrNot) {
    EXPECT_THAT(Shown(), ElementsAre("Rec"));
    for (const auto& [value, decodes] : {std::pair{EncodeString(StreamWithStop("stop"), TEncoding::HexBin2), true},
                                         {EncodeString(StreamWithStop("stop"), TEncoding::Mime64), true},
                                         {EncodeString("not a stream", TEncoding::Zm), true},
                                         {std::string("zm:/QUJD"), false},
                                         {std::string("plain text"), false},
                                         {std::string(), false}}) {
        SCOPED_TRACE(value.substr(0, 20));
        Element->SetValue(value);
        EXPECT_EQ(Element->GetValue(), value);
        EXPECT_EQ(Element->HasRecording(), decodes);
        const std::vector<std::string> shown =
            decodes ? std::vector<std::string>{"Rec", "Play", "Erase"} : std::vector<std::string>{"Rec"};
        EXPECT_EQ(Shown(), shown);
    }
    Element->SetReadOnly(true);
    Element->SetValue(EncodeString(StreamWithStop("stop"), TEncoding::Mime64));
    EXPECT_THAT(Shown(), ElementsAre("Play"));
    EXPECT_EQ(Changes, 0);
}

TEST_F(Voice, EraseEmptiesTheValueAndReportsIt) {
    Element->SetValue(EncodeString(StreamWithStop("stop"), TEncoding::Mime64));
    Command("cmdErase");
    EXPECT_EQ(Element->GetValue(), "");
    EXPECT_EQ(Changes, 1);
    EXPECT_THAT(Shown(), ElementsAre("Rec"));
}

TEST_F(Voice, SaysThatItCannotRecordWithoutAMicrophoneAndKeepsItsValue) {
    ResourceCenter().SetLanguage("eg");
    Element->SetLanguage(0);
    const std::string value = EncodeString(StreamWithStop("stop"), TEncoding::Mime64);
    Element->SetValue(value);
    Command("cmdRec");
    ASSERT_THAT(Prompts.Messages, ElementsAre(StartsWith("Recording is not possible.\n")));
    EXPECT_EQ(Element->State(), TVoice::TState::Idle);
    EXPECT_EQ(Element->GetValue(), value);
    EXPECT_EQ(Changes, 0);
}

TEST_F(Voice, RecordsUntilStopAndPlaysUntilTheStopEvent) {
    TPrivateSound sound;
    sound.PlayTone(800, 3);
    Command("cmdRec");
    EXPECT_EQ(Element->State(), TVoice::TState::Recording);
    EXPECT_THAT(Shown(), ElementsAre("Stop"));
    Screenshot(Window, "Voice-recording");
    KeepTurning(2200ms);
    Command("cmdStop");
    EXPECT_EQ(Changes, 1);
    EXPECT_THAT(Shown(), ElementsAre("Rec", "Play", "Erase"));
    Screenshot(Window, "Voice-idle");

    const std::string value = Element->GetValue();
    EXPECT_THAT(value, StartsWith("hexbin2:/acm1"));
    const std::string stream = DecodeString(value, TEncoding::Detect);
    const std::vector<std::string> events =
        EventsOf(stream, [](const TAcmEvent& event) { return event.Moment + "=" + event.Content; });
    ASSERT_EQ(events.size(), 1u);
    EXPECT_THAT(events[0], testing::EndsWith("=stop"));
    EXPECT_EQ(stream.size(), Acm1HeaderBytes + 2 * (5 + 1625) + 5 + AcmEventText(2200, "stop").size());

    Command("cmdPlay");
    EXPECT_EQ(Element->State(), TVoice::TState::Playing);
    EXPECT_THAT(Shown(), ElementsAre("Stop"));
    EXPECT_TRUE(WaitUntil([&] { return Element->State() == TVoice::TState::Idle; }, 10s));
    EXPECT_THAT(Shown(), ElementsAre("Rec", "Play", "Erase"));
    EXPECT_EQ(Element->GetValue(), value);
    EXPECT_EQ(Changes, 1);
    EXPECT_THAT(Prompts.Messages, IsEmpty());
}

/// The streams of programs that the sound server has of that kind: "source-outputs" record and "sink-inputs" play.
/// Those of the server's own modules have no client, and are not counted.
int ClientStreams(const char* kind) {
    std::istringstream lines(OutputOf({"pactl", "list", "short", kind}));
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string index, device, client;
        fields >> index >> device >> client;
        count += !client.empty() && client != "-" ? 1 : 0;
    }
    return count;
}

bool ServerHasNo(const char* kind) {
    return ClientStreams(kind) == 0;
}

TEST_F(Voice, ANewValueEndsARecordingOrPlayingUnderWay) {
    TPrivateSound sound;
    Command("cmdRec");
    ASSERT_FALSE(ServerHasNo("source-outputs"));
    ASSERT_FALSE(ServerHasNo("sink-inputs")) << "it listens in";
    Element->SetValue("first");
    EXPECT_TRUE(WaitUntil([] { return ServerHasNo("source-outputs") && ServerHasNo("sink-inputs"); }, 2s));
    EXPECT_EQ(Element->State(), TVoice::TState::Idle);
    EXPECT_THAT(Shown(), ElementsAre("Rec"));
    EXPECT_EQ(Element->GetValue(), "first");

    const std::string second = EncodeString(StreamWithStop("stop"), TEncoding::Mime64);
    Element->SetValue(second);
    Command("cmdPlay");
    EXPECT_EQ(Element->State(), TVoice::TState::Playing);
    ASSERT_TRUE(WaitUntil([] { return !ServerHasNo("sink-inputs"); }, 3s));
    Element->SetValue(second);
    EXPECT_EQ(Element->State(), TVoice::TState::Idle);
    EXPECT_TRUE(WaitUntil([] { return ServerHasNo("sink-inputs"); }, 2s));
    KeepTurning(2s);
    EXPECT_EQ(Element->State(), TVoice::TState::Idle);
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Element->GetValue(), second);
}

TEST_F(Voice, TellsWhatEachCommandDoesInTheElementsLanguage) {
    for (const auto& [language, rec, erase] :
         {std::tuple{1, "Gravar", "Apagar a gravação"}, {2, "Record", "Erase the recording"}}) {
        Element->SetLanguage(language);
        EXPECT_EQ(Control<QAbstractButton>(*Element, "cmdRec").accessibleName().toStdString(), rec);
        EXPECT_EQ(Control<QAbstractButton>(*Element, "cmdErase").accessibleName().toStdString(), erase);
    }
    EXPECT_FALSE(Element->grab().isNull());
}

class VoiceInAForm : public TViewerTest {
protected:
    TSuperFormComponents Components{Engine};
};

TEST_F(VoiceInAForm, IsAnElementWithAValue) {
    Load(R"(<Voice Name="voice" Left="10" Top="10"/>)");
    auto& voice = Named<TVoice>("voice");
    EXPECT_EQ(voice.geometry(), QRect(10, 10, 90, 25));
    EXPECT_EQ(TVoice().geometry(), QRect(-90, 0, 90, 25)) << "out of sight until it is placed";
    const std::string value = EncodeString(StreamWithStop("stop"), TEncoding::Mime64);
    Set("voice", value);
    EXPECT_EQ(ValueOf("voice"), value);
    Click(Control(voice, "cmdErase"));
    EXPECT_EQ(ValueOf("voice"), "");
    EXPECT_EQ(Changes, 1);
}

}  // namespace
