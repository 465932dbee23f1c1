#include <cstdlib>

#include "tests/components/UnitMMedia/TMMediaTest.h"
#include "tests/support/TNextDialog.h"
#include "tests/support/TPrivateSound.h"

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::StartsWith;

namespace {

class Recording : public TMMediaTest {
protected:
    /// A sound that the box shows before it records, as a value of its own.
    void ShowSound() {
        MakeSound("before.wav");
        Before = ValueOf("before.wav", "wav");
        Box->SetValue(Before);
        ASSERT_TRUE(Opens());
        BeforeFile = Box->FileName();
    }

    std::string Before;
    std::string BeforeFile;
};

TEST_F(Recording, RecordsWhatTheMicrophoneHearsIntoAFileOfItsOwnAndLetsTheOldOneGo) {
    ShowSound();
    Box->Play();
    ASSERT_TRUE(WaitUntil([this] { return Box->Player().Mode() == TPlayerMode::Playing; }));
    Sound.PlayTone(1000, 3);
    TPlayerMode modeWhileRecording = TPlayerMode::Playing;
    const TNextDialog stop([&](QWidget& dialog) {
        modeWhileRecording = Box->Player().Mode();
        static_cast<void>(WaitUntil([] { return false; }, 2s));
        Click(Control(dialog, "cmdStop"));
    });
    Box->RecordClip();
    EXPECT_NE(modeWhileRecording, TPlayerMode::Playing) << "what the box played would be recorded too";

    const std::string recorded = Box->FileName();
    EXPECT_THAT(recorded, MatchesRegex(GetTempFolder() + "MMedia[0-9A-F]{32}\\.wav"));
    ASSERT_TRUE(Opens());
    EXPECT_TRUE(WaitUntil([this] { return Changes == 1; }));
    EXPECT_FALSE(std::filesystem::exists(BeforeFile)) << "the box's own file is deleted when replaced";
    EXPECT_THAT(TempFiles(), ElementsAre(std::filesystem::path(recorded).filename()));
    EXPECT_EQ(Box->GetValue(), ValueOf(recorded, "wav")) << "the recording, no longer the value that was set";
    EXPECT_THAT(Box->GetValue(), StartsWith("[wav]"));
    const std::vector<std::int16_t> samples = SamplesThroughSox(recorded);
    EXPECT_GT(ToneShare(samples, 8000, 1000), 0.5);
    EXPECT_LT(ToneShare(samples, 8000, 440), 0.05) << "nothing of the sound that was shown before";
    EXPECT_THAT(Prompts.Messages, IsEmpty());

    Click(Command("cmdErase"));
    EXPECT_FALSE(std::filesystem::exists(recorded));
    EXPECT_EQ(Box->GetValue(), "");
    EXPECT_EQ(Changes, 2);
}

TEST_F(Recording, KeepsTheFileAndTheValueWithoutASoundServer) {
    ShowSound();
    const char* const ownServer = std::getenv("PULSE_SERVER");
    ASSERT_NE(ownServer, nullptr) << "the sandbox's sound server";
    const std::string server = ownServer;
    setenv("PULSE_SERVER", ("unix:" + std::filesystem::absolute("nothing").string()).c_str(), 1);
    {
        const TNextDialog stop([&](QWidget& dialog) {
            EXPECT_TRUE(WaitUntil([&] { return !Prompts.Messages.empty(); }));
            EXPECT_TRUE(dialog.isVisible()) << "until the user presses Stop";
            Click(Control(dialog, "cmdStop"));
        });
        Box->RecordClip();
    }
    setenv("PULSE_SERVER", server.c_str(), 1);

    EXPECT_THAT(Prompts.Messages, ElementsAre("WaveInOpen failed : MMSYSERR_NODRIVER"));
    EXPECT_EQ(Box->FileName(), BeforeFile);
    EXPECT_TRUE(Box->Player().IsOpen());
    EXPECT_EQ(Box->GetValue(), Before);
    EXPECT_THAT(TempFiles(), ElementsAre(std::filesystem::path(BeforeFile).filename())) << "no recording left";
    static_cast<void>(WaitUntil([] { return false; }, 300ms));
    EXPECT_EQ(Changes, 0);
}

}  // namespace
