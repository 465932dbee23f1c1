#include <gmock/gmock.h>

#include "components/UnitAcm/Acm1Stream.h"
#include "components/UnitAcm/TAcmPlayer.h"
#include "components/UnitAcm/TAcmRecorder.h"
#include "core/TCoreRuntime.h"
#include "platform/desktop/audio/EAudioError.h"
#include "tests/support/Pulses.h"
#include "tests/support/TPrivateSound.h"
#include "tests/support/TScriptedPrompts.h"
#include "tests/support/Waiting.h"

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

std::string UInt32(std::uint32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
    }
    return bytes;
}

std::string Record(TAcmRecordKind kind, const std::string& bytes) {
    std::string record;
    AppendAcmRecord(record, kind, bytes);
    return record;
}

std::string Event(std::uint32_t moment, const std::string& content) {
    return Record(TAcmRecordKind::Event, AcmEventText(moment, content));
}

const std::string Second = Record(TAcmRecordKind::Audio, std::string(1625, '\0'));

std::string Stream(const std::string& records) {
    return Acm1Header(AcmFormats().Gsm) + records;
}

std::vector<std::string> KindsOf(TAcm1Reader reader) {
    std::vector<std::string> kinds;
    while (const std::optional<TAcm1Reader::TRecord> record = reader.Next()) {
        kinds.push_back(std::to_string(static_cast<int>(record->Kind)) + ":" + std::to_string(record->Bytes.size()));
    }
    return kinds;
}

TEST(Acm1Stream, HasTheHeaderAndFormatsOfGsmAtEightThousandSamplesASecond) {
    const TAcmFormats formats = AcmFormats();
    ASSERT_EQ(formats.Pcm.size(), 129u);
    ASSERT_EQ(formats.Gsm.size(), 129u);
    EXPECT_EQ(formats.Pcm.substr(0, 18), std::string("\x01\0\x01\0\x40\x1F\0\0\x80\x3E\0\0\x02\0\x10\0\x81\0", 18));
    EXPECT_EQ(formats.Gsm.substr(0, 20),
              std::string("\x31\0\x01\0\x40\x1F\0\0\x59\x06\0\0\x41\0\0\0\x02\0\x40\x01", 20));
    EXPECT_EQ(formats.Gsm.substr(20), std::string(109, '\0'));
    const std::string header = Acm1Header(formats.Gsm);
    EXPECT_EQ(header.size(), Acm1HeaderBytes);
    EXPECT_EQ(header.substr(0, 9), std::string("acm1\0\x81\0\0\0", 9));
    EXPECT_EQ(GsmSamplesPerSecond(formats.Gsm), 8000);
    EXPECT_EQ(GsmSamplesPerSecond(formats.Pcm), std::nullopt);
}

TEST(Acm1Stream, ReadsRecordsUntilTheEndOrADamagedOne) {
    struct Case {
        const char* Name;
        std::string Stream;
        bool Valid;
        std::vector<std::string> Kinds;
    };
    const std::string format = AcmFormats().Gsm;
    for (const auto& [name, stream, valid, kinds] : {
             Case{"whole",
                  Stream(Second + Event(5, "x")),
                  true,
                  {"1:1625", "2:" + std::to_string(Event(5, "x").size() - 5)}},
             Case{"a shorter format", Acm1Header(format.substr(0, 20)) + Second, true, {"1:1625"}},
             Case{"unknown kinds are read", Stream(Record(TAcmRecordKind(7), "abc")), true, {"7:3"}},
             Case{"a record past the end",
                  Stream(Second + "\x01" + UInt32(100000) + "short" + Second),
                  true,
                  {"1:1625"}},
             Case{"a length cut off", Stream(Second + "\x02\x01"), true, {"1:1625"}},
             Case{"a format of 130 bytes", Acm1Header(format + "x") + Second, false, {}},
             Case{"a format past the end", std::string("acm1\0", 5) + UInt32(129) + "short", false, {}},
             Case{"no length", std::string("acm1\0\x81", 6), false, {}},
             Case{"another magic", "acm2" + Stream(Second).substr(4), false, {}},
             Case{"no NUL", "acm1x" + Stream(Second).substr(5), false, {}},
             Case{"empty", "", false, {}},
         }) {
        SCOPED_TRACE(name);
        const TAcm1Reader reader(stream);
        EXPECT_EQ(reader.IsValid(), valid);
        EXPECT_EQ(KindsOf(reader), kinds);
    }
}

TEST(Acm1Stream, ReadsTheMomentAndContentOfAnEvent) {
    const TAcmEvent event = ParseAcmEvent(AcmEventText(3012, "<Go Idx=\"2\"/>"));
    EXPECT_EQ(event.Moment, "3012");
    EXPECT_EQ(event.Content, "<Go Idx=\"2\"/>");
    for (const auto& [moment, milliseconds] :
         {std::pair{"12", 12}, {"", 0}, {"12a", 0}, {"-3", 0}, {"99999999999999999999999", 0}}) {
        EXPECT_EQ(MomentOf(moment), static_cast<std::uint64_t>(milliseconds)) << moment;
    }
}

/// The clock stands still unless the test moves it, and there is no sound server: the player plays in silence.
class AcmPlayer : public testing::Test {
protected:
    AcmPlayer() {
        Player.OnEvent = [this](TAcmPlayer& sender, const std::string& content) {
            Fired.emplace_back(content, Clock.Ticks - Start);
            EXPECT_EQ(&sender, &Player);
        };
    }

    void Play(const std::string& stream) {
        Start = Clock.Ticks;
        Player.Play(stream);
    }

    TFakeClock Clock;
    TScriptedPrompts Prompts;
    TCoreRuntime Runtime;
    TAcmPlayer Player;
    std::uint32_t Start = 0;
    std::vector<std::pair<std::string, std::uint32_t>> Fired;  ///< content, and milliseconds after `Play`
};

TEST_F(AcmPlayer, FiresEachEventAtTheFirstTickAfterItsMomentInStreamOrder) {
    // One record every 500 ms: the clock starts with the first second of audio, read at 1500 ms.
    Play(Stream(Event(1000, "b") + Event(1000, "c") + Second + Second + Event(0, "a") + Second + Event(1900, "d")));
    PulseFor(Clock, 5s);
    EXPECT_THAT(Fired, ElementsAre(Pair("b", 2500), Pair("c", 2500), Pair("a", 3000), Pair("d", 4000)));
    EXPECT_FALSE(Player.IsPlaying());
    EXPECT_THAT(Prompts.Messages, IsEmpty());
}

TEST_F(AcmPlayer, PlaysNothingOfADamagedStreamAndNothingAfterADamagedRecord) {
    for (const std::string& damaged : {Acm1Header(AcmFormats().Gsm + "x") + Event(0, "a"),
                                       "acm2" + Stream(Event(0, "a")).substr(4), std::string("acm1")}) {
        Play(damaged);
        EXPECT_FALSE(Player.IsPlaying());
        PulseFor(Clock, 2s);
        EXPECT_THAT(Fired, IsEmpty());
    }

    Play(Stream(Event(0, "before") + "\x02" + UInt32(100000) + Event(0, "inside") + Event(0, "after")));
    PulseFor(Clock, 3s);
    EXPECT_THAT(Fired, ElementsAre(Pair("before", 1000)));
    EXPECT_FALSE(Player.IsPlaying());
}

/// What was read of a damaged event counts, its moment being 0 when it was not read; any element is an event.
TEST_F(AcmPlayer, ShowsWhyAnEventIsDamagedAndFiresWhatWasReadOfIt) {
    Play(Stream(Record(TAcmRecordKind::Event, "<Event Content=\"half\" Moment=") +
                Record(TAcmRecordKind::Event, "<Other Moment=\"0\" Content=\"other\"/>") + Event(0, "next")));
    PulseFor(Clock, 3s);
    EXPECT_THAT(Fired, ElementsAre(Pair("half", 1000), Pair("other", 1500), Pair("next", 2000)));
    EXPECT_THAT(Prompts.Messages, ElementsAre("The document ends inside an attribute."));
}

TEST(AcmRecorder, NeedsAMicrophone) {
    const TCoreRuntime runtime;
    TAcmRecorder recorder;
    EXPECT_THROW(recorder.Start(true), EAudioError);
}

/// On the real clock: the tone goes into the microphone, into the stream, out of the loudspeaker.
TEST(AcmRecorder, RecordsSecondsOfGsmAndEventsThatThePlayerGivesBackAtTheirMoments) {
    TScriptedPrompts prompts;
    const TCoreRuntime runtime;
    TPrivateSound sound;
    sound.PlayTone(1000, 4);
    TAcmRecorder recorder;
    recorder.Start(false);
    static_cast<void>(WaitUntil([] { return false; }, 500ms));
    recorder.AddEvent("early");
    static_cast<void>(WaitUntil([] { return false; }, 2800ms));
    recorder.AddEvent("stop");
    const std::string stream = recorder.Stream();

    EXPECT_EQ(stream.substr(0, Acm1HeaderBytes), Acm1Header(AcmFormats().Gsm));
    TAcm1Reader reader(stream);
    std::vector<std::string> kinds;
    std::vector<TAcmEvent> events;
    while (const std::optional<TAcm1Reader::TRecord> record = reader.Next()) {
        kinds.push_back(std::to_string(static_cast<int>(record->Kind)) + ":" + std::to_string(record->Bytes.size()));
        if (record->Kind == TAcmRecordKind::Event) {
            events.push_back(ParseAcmEvent(record->Bytes));
        }
    }
    const std::string event = "2:" + std::to_string(AcmEventText(0, "early").size());
    EXPECT_THAT(kinds, ElementsAre(event, "1:1625", "1:1625", "1:1625", testing::StartsWith("2:")));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Moment, "0") << "before the first second was full";
    EXPECT_NEAR(static_cast<double>(MomentOf(events[1].Moment)), 3300, 400);

    sound.WaitForTone();
    sound.StartListening();
    TAcmPlayer player;
    std::vector<std::string> fired;
    player.OnEvent = [&](TAcmPlayer&, const std::string& content) { fired.push_back(content); };
    player.Play(stream);
    ASSERT_TRUE(WaitUntil([&] { return fired.size() == 2; }, 10s));
    EXPECT_THAT(fired, ElementsAre("early", "stop"));
    const std::vector<std::int16_t> heard = sound.StopListening();
    EXPECT_GT(ToneShare(heard, 8000, 1000), 0.5);
    EXPECT_LT(ToneShare(heard, 8000, 1400), 0.05);
    EXPECT_THAT(prompts.Messages, IsEmpty());
}

}  // namespace
