#include <optional>

#include <gmock/gmock.h>

#include "platform/desktop/media/TMediaPlayer.h"
#include "platform/system/Files.h"
#include "tests/support/TPrivateSound.h"
#include "tests/support/TestMedia.h"
#include "tests/support/Waiting.h"
#include "tests/support/Windows.h"

namespace {

class MediaPlayer : public testing::Test {
protected:
    MediaPlayer() {
        Window.resize(320, 240);
        Player.View().setGeometry(0, 0, 320, 240);
        Player.OnOpened = [this](bool opened) { Outcome = opened; };
        ShowAndWait(Window);
    }

    [[nodiscard]] bool Opens(const std::string& fileName) {
        Outcome.reset();
        Player.Open(fileName);
        EXPECT_FALSE(Outcome) << "told from within Open";
        return WaitUntil([this] { return Outcome.has_value(); }) && *Outcome;
    }

    bool Shows(QColor colour) {
        return WaitUntil([&] {
            const QColor shown = Player.View().grab().toImage().pixelColor(160, 120);
            return std::abs(shown.red() - colour.red()) < 40 && std::abs(shown.blue() - colour.blue()) < 40;
        });
    }

    TPrivateSound Sound;
    QWidget Window;
    TMediaPlayer Player{&Window};
    std::optional<bool> Outcome;
};

TEST_F(MediaPlayer, OpensEveryKindOfFileThatFormsKeep) {
    for (const std::string name : {"clip.avi", "clip.mpg", "clip.mpeg", "clip.wmv"}) {
        SCOPED_TRACE(name);
        MakeVideo(name, 176, 144);
        ASSERT_TRUE(Opens(name));
        EXPECT_EQ(Player.NaturalSize(), QSize(176, 144));
        EXPECT_NEAR(Player.Length(), 2000, 150);
        EXPECT_EQ(Player.Mode(), TPlayerMode::Stopped);
    }
    for (const std::string name : {"tone.mp3", "tone.wav"}) {
        SCOPED_TRACE(name);
        MakeSound(name);
        ASSERT_TRUE(Opens(name));
        EXPECT_TRUE(Player.NaturalSize().isEmpty());
        EXPECT_NEAR(Player.Length(), 2000, 150);
    }
}

TEST_F(MediaPlayer, PlaysAVideoAndShowsWhereItIsSeekedTo) {
    for (const std::string name : {"clip.avi", "clip.wmv"}) {
        SCOPED_TRACE(name);
        MakeVideo(name);
        ASSERT_TRUE(Opens(name));
        Player.Play();
        EXPECT_EQ(Player.Mode(), TPlayerMode::Playing);
        EXPECT_TRUE(Shows(Qt::red));
        Player.Pause();
        EXPECT_EQ(Player.Mode(), TPlayerMode::Paused);

        Player.Seek(1500);
        EXPECT_TRUE(Shows(Qt::blue));
        EXPECT_NEAR(Player.Position(), 1500, 100);
        Player.Seek(200);
        EXPECT_TRUE(Shows(Qt::red));

        Player.Play();
        EXPECT_TRUE(WaitUntil([this] { return Player.Mode() == TPlayerMode::Stopped; })) << "plays to its end";
        EXPECT_TRUE(Shows(Qt::blue));
    }
}

TEST_F(MediaPlayer, PlaysSoundFromWhereItIsSeekedToAndStopsAtTheStart) {
    MakeSound("tone.wav");
    ASSERT_TRUE(Opens("tone.wav"));
    Player.Seek(1200);
    Player.Play();
    EXPECT_TRUE(WaitUntil([this] { return Player.Position() > 1300; }));
    EXPECT_EQ(Player.Mode(), TPlayerMode::Playing);
    Player.Stop();
    EXPECT_EQ(Player.Mode(), TPlayerMode::Stopped);
    EXPECT_EQ(Player.Position(), 0);
}

TEST_F(MediaPlayer, TellsWhatItCannotPlay) {
    ASSERT_TRUE(ReplaceFile("noise.avi", std::string(40000, '\x5A')));
    for (const std::string name : {"noise.avi", "missing.wav"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Opens(name));
        EXPECT_FALSE(Player.IsOpen());
        EXPECT_EQ(Player.Mode(), TPlayerMode::NotReady);
        Player.Play();
        EXPECT_EQ(Player.Mode(), TPlayerMode::NotReady);
    }
    MakeSound("tone.wav");
    EXPECT_TRUE(Opens("tone.wav")) << "after a failure";
    Player.Close();
    EXPECT_FALSE(Player.IsOpen());
    EXPECT_EQ(Player.FileName(), "");
}

}  // namespace
