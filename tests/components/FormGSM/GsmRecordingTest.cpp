#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <QLabel>

#include "components/FormGSM/GsmWaveFile.h"
#include "components/FormGSM/TFrmGSM.h"
#include "core/TCoreRuntime.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "tests/support/Commands.h"
#include "tests/support/TNextDialog.h"
#include "tests/support/TPrivateSound.h"
#include "tests/support/TScriptedPrompts.h"
#include "tests/support/Waiting.h"
#include "tests/support/Windows.h"

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;

namespace {

std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

std::uint32_t UInt32At(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    }
    return value;
}

std::string Soxi(const std::string& option, const std::string& file) {
    std::string answer = OutputOf({"soxi", option, file});
    return answer.substr(0, answer.find('\n'));
}

TEST(GsmWaveFile, IsReadBySoxWithItsCountsAndPadByte) {
    for (const std::size_t blocks : {0, 1, 34}) {
        SCOPED_TRACE(blocks);
        const std::string data(blocks * 65, '\0');
        const std::string file = GsmWaveFile(data);
        ASSERT_EQ(file.size(), 60 + data.size() + (blocks & 1));
        EXPECT_EQ(file.substr(0, 4), "RIFF");
        EXPECT_EQ(UInt32At(file, 4), file.size() - 8);
        EXPECT_EQ(UInt32At(file, 48), GsmWaveSampleCount(data.size()));
        EXPECT_EQ(UInt32At(file, 56), data.size());
        ASSERT_TRUE(ReplaceFile("file.wav", file));
        EXPECT_EQ(Soxi("-e", "file.wav"), "GSM");
        EXPECT_EQ(Soxi("-r", "file.wav"), "11025");
        EXPECT_EQ(Soxi("-s", "file.wav"), std::to_string(blocks * 320));
    }
    EXPECT_EQ(GsmWaveSampleCount(2239), 11025u);
    EXPECT_EQ(GsmWaveSampleCount(650), 3200u) << "Trunc(650 / 2239 x 11025) = Trunc(3200.67)";
}

TEST(GsmWaveFile, ShowsTheTimeOfAPositionInMinutesAndSeconds) {
    EXPECT_EQ(TFrmGSM::TimeText(0), "0m0.0s");
    EXPECT_EQ(TFrmGSM::TimeText(2239 * 123 / 2), "1m1.5s") << "61.5 seconds";
    EXPECT_EQ(TFrmGSM::TimeText(2239 * 3600), "60m0.0s");
}

class GsmRecording : public testing::Test {
protected:
    /// Waits until the dialog has said why the recording failed, sees it stay without recording, and presses Stop.
    TDialogScript StopOnceFailed(std::size_t messages) {
        return [this, messages](QWidget& dialog) {
            EXPECT_TRUE(WaitUntil([&] { return Prompts.Messages.size() >= messages; }, 5s));
            const QString bytes = Control<QLabel>(dialog, "BytesLbl").text();
            for (int look = 0; look < 3; ++look) {
                KeepTurning(300ms);
                EXPECT_TRUE(dialog.isVisible()) << "it stays until the user presses Stop";
                const QImage circle = Control(dialog, "IndicateShp").grab().toImage();
                EXPECT_NE(circle.pixelColor(circle.rect().center()), QColor(Qt::red)) << "it no longer blinks";
                EXPECT_EQ(Control<QLabel>(dialog, "BytesLbl").text(), bytes) << "nor counts";
            }
            Screenshot(dialog, "FrmGSM-failed");
            Click(Control(dialog, "cmdStop"));
        };
    }

    TScriptedPrompts Prompts;
    TCoreRuntime Runtime;
};

TEST_F(GsmRecording, WritesAWaveFileInWhichSoxFindsTheToneThatWasPlayed) {
    TPrivateSound sound;
    sound.PlayTone(1000, 3);
    std::string name = std::filesystem::absolute("voice.wav");
    std::string time, bytes;
    const TNextDialog stop([&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Recording...");
        KeepTurning(2500ms);
        time = Control<QLabel>(dialog, "TimeLbl").text().toStdString();
        bytes = Control<QLabel>(dialog, "BytesLbl").text().toStdString();
        EXPECT_THAT(ClippedTexts(dialog), IsEmpty());
        Screenshot(dialog, "FrmGSM");
        Click(Control(dialog, "cmdStop"));
    });
    ASSERT_TRUE(RecordGSMFile(nullptr, name));
    EXPECT_EQ(name, std::filesystem::absolute("voice.wav"));
    EXPECT_THAT(time, MatchesRegex("0m2\\.[0-9]s"));
    EXPECT_THAT(bytes, MatchesRegex("[0-9]+ bytes"));
    EXPECT_THAT(Prompts.Messages, IsEmpty());

    const std::string file = FileBytes(name);
    ASSERT_GE(file.size(), 60u);
    EXPECT_EQ(file.substr(0, 16), std::string("RIFF") + file.substr(4, 4) + "WAVEfmt ");
    const std::uint32_t data = UInt32At(file, 56);
    EXPECT_GT(data, 2 * 2239u);
    EXPECT_EQ(data % 65, 0u);
    EXPECT_EQ(UInt32At(file, 48), GsmWaveSampleCount(data));
    const std::vector<std::int16_t> samples = SamplesThroughSox(name);
    EXPECT_GT(ToneShare(samples, 8000, 1000), 0.5);
    EXPECT_LT(ToneShare(samples, 8000, 1500), 0.05);
}

TEST_F(GsmRecording, GoesToTheTemporaryFolderWithoutAName) {
    TPrivateSound sound;
    std::string name;
    const TNextDialog stop([](QWidget& dialog) { Click(Control(dialog, "cmdStop")); });
    ASSERT_TRUE(RecordGSMFile(nullptr, name));
    EXPECT_EQ(name, GetTempFolder() + "TempFile.wav");
    const std::string file = FileBytes(name);
    ASSERT_GE(file.size(), 60u);
    EXPECT_EQ(UInt32At(file, 48), GsmWaveSampleCount(UInt32At(file, 56)));
    EXPECT_EQ(Soxi("-e", name), "GSM");
}

TEST_F(GsmRecording, SaysWhyItFailedAndLeavesTheFileAsItWasBeforeTheRecordingBegan) {
    ASSERT_TRUE(ReplaceFile("old.wav", "before"));
    std::string name = "old.wav";
    {
        const TNextDialog stop(StopOnceFailed(1));
        EXPECT_FALSE(RecordGSMFile(nullptr, name)) << "no sound server";
    }
    EXPECT_EQ(FileBytes("old.wav"), "before");
    ASSERT_THAT(Prompts.Messages, ElementsAre("WaveInOpen failed : MMSYSERR_NODRIVER"));

    const TPrivateSound sound;
    ASSERT_TRUE(ReplaceFile("locked.wav", "before"));
    std::filesystem::permissions("locked.wav", std::filesystem::perms::owner_read);
    for (const auto& [target, error] :
         {std::pair{"missing/voice.wav", "MMIOERR_PATHNOTFOUND"}, {"locked.wav", "MMIOERR_ACCESSDENIED"}}) {
        SCOPED_TRACE(target);
        name = target;
        const TNextDialog stop(StopOnceFailed(Prompts.Messages.size() + 1));
        EXPECT_FALSE(RecordGSMFile(nullptr, name));
        EXPECT_EQ(Prompts.Messages.back(), std::string("Create 'RIFF' chunk & 'WAVE' id failed : ") + error);
    }
    EXPECT_FALSE(std::filesystem::exists("missing"));
    EXPECT_EQ(FileBytes("locked.wav"), "before");
    EXPECT_EQ(Prompts.Messages.size(), 3u);
}

TEST_F(GsmRecording, KeepsWhatWasRecordedWhenTheSoundServerGoesAway) {
    ASSERT_TRUE(ReplaceFile("old.wav", "before"));
    auto sound = std::make_unique<TPrivateSound>();
    sound->PlayTone(1000, 3);
    std::string name = "old.wav";
    const TNextDialog serverGoes([&](QWidget& dialog) {
        KeepTurning(1200ms);
        sound.reset();
        StopOnceFailed(1)(dialog);
    });
    EXPECT_TRUE(RecordGSMFile(nullptr, name)) << "the file is written";
    EXPECT_THAT(Prompts.Messages, ElementsAre("WaveInGetPosition failed : MMSYSERR_NODRIVER"));

    const std::string file = FileBytes(name);
    ASSERT_GE(file.size(), 60u);
    const std::uint32_t data = UInt32At(file, 56);
    EXPECT_GE(data, 2239u) << "a second at least";
    EXPECT_EQ(data % 65, 0u);
    EXPECT_EQ(UInt32At(file, 48), GsmWaveSampleCount(data));
    EXPECT_GT(ToneShare(SamplesThroughSox(name), 8000, 1000), 0.5);
}

/// Files of the process may grow to that many bytes, while it lasts.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &FOld);
        FOldSignal = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, FOld.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldSignal);
    }

private:
    rlimit FOld{};
    void (*FOldSignal)(int) = nullptr;
};

/// A failure while the recording ends is shown once, and ends that ending: nothing of the file is written, and no
/// other ending follows.
TEST_F(GsmRecording, SaysOnceWhyTheFileCouldNotBeWritten) {
    auto sound = std::make_unique<TPrivateSound>();
    enum TCase { FolderGoes, FolderAndServerGo, DiskRefuses };
    for (const TCase kind : {FolderGoes, DiskRefuses, FolderAndServerGo}) {  // the server goes last
        SCOPED_TRACE(kind);
        Prompts.Messages.clear();
        ASSERT_TRUE(std::filesystem::create_directory("target"));
        std::string name = "target/voice.wav";
        std::optional<TFileSizeLimit> limit;
        const TNextDialog fault([&](QWidget& dialog) {
            KeepTurning(1200ms);
            if (kind == DiskRefuses) {
                limit.emplace(1000);
                Click(Control(dialog, "cmdStop"));
                return;
            }
            std::filesystem::remove_all("target");
            if (kind == FolderAndServerGo) {
                sound.reset();
                StopOnceFailed(2)(dialog);
            } else {
                Click(Control(dialog, "cmdStop"));
            }
        });
        EXPECT_FALSE(RecordGSMFile(nullptr, name));
        limit.reset();
        const std::vector<std::vector<std::string>> shown{
            {"Close failed : MMIOERR_PATHNOTFOUND"},
            {"WaveInGetPosition failed : MMSYSERR_NODRIVER", "Close failed : MMIOERR_PATHNOTFOUND"},
            {"Close failed : MMIOERR_CANNOTWRITE"}};
        EXPECT_EQ(Prompts.Messages, shown[kind]);
        EXPECT_FALSE(std::filesystem::exists(name));
        std::filesystem::remove_all("target");
    }
}

}  // namespace
