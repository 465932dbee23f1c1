#include <algorithm>
#include <cstdlib>
#include <span>

#include <QPointer>
#include <QTest>

#include "tests/components/UnitMMedia/TMMediaTest.h"
#include "tests/support/TNextDialog.h"
#include "tests/support/TPrivateSound.h"

namespace {

class Playing : public TMMediaTest {
protected:
    void SetFile(const std::string& fileName, const std::string& extension) {
        Box->SetValue(ValueOf(fileName, extension));
        ASSERT_TRUE(Opens());
    }

    QWidget& Video() const { return Box->Player().View(); }
    QWidget& Display() const { return Control(*Box->window(), "Display"); }

    bool Shows(QColor colour) const {
        return WaitUntil([&] {
            const QImage picture = Video().grab().toImage();
            const QColor shown = picture.pixelColor(picture.width() / 2, picture.height() / 2);
            return std::abs(shown.red() - colour.red()) < 40 && std::abs(shown.blue() - colour.blue()) < 40;
        });
    }

    [[nodiscard]] bool Offers(const std::string& commands) const {
        return WaitUntil([&] { return ShownCommands() == commands; });
    }

    /// As the user drags the bar's handle.
    void DragTrackTo(int position) const {
        Track().setSliderDown(true);
        Track().setSliderPosition(position);
        Track().setSliderDown(false);
    }
};

TEST_F(Playing, PlaysPausesSeeksAndStopsAVideoThroughItsCommands) {
    MakeVideo("clip.avi");
    SetFile("clip.avi", "avi");
    EXPECT_TRUE(Offers("Play Open Erase Zoom "));
    EXPECT_TRUE(Track().isEnabled());
    EXPECT_NEAR(Track().maximum(), 2000, 150);

    Click(Command("cmdPlay"));
    EXPECT_TRUE(Offers("Pause Stop Zoom "));
    EXPECT_TRUE(Shows(Qt::red));
    EXPECT_TRUE(WaitUntil([this] { return Track().value() > 200; })) << "the bar follows the player";

    Click(Command("cmdPause"));
    EXPECT_TRUE(Offers("Play Stop Open Erase Zoom "));
    DragTrackTo(1500);
    EXPECT_TRUE(Shows(Qt::blue));
    Screenshot(Window, "media-paused");
    EXPECT_NEAR(Box->Player().Position(), 1500, 100);

    Box->Pause();  // its button is hidden while paused, but the command goes on then
    EXPECT_EQ(Box->Player().Mode(), TPlayerMode::Playing);
    EXPECT_TRUE(Offers("Pause Stop Zoom "));
    Click(Command("cmdStop"));
    EXPECT_TRUE(Offers("Play Open Erase Zoom "));
    EXPECT_EQ(Box->Player().Position(), 0);
    EXPECT_EQ(Changes, 0);
}

TEST_F(Playing, SendsTheSoundOfAFileToTheLoudspeaker) {
    MakeSound("tone.mp3");
    SetFile("tone.mp3", "mp3");
    Sound.StartListening();
    Click(Command("cmdPlay"));
    EXPECT_TRUE(WaitUntil([this] { return Box->Player().Mode() == TPlayerMode::Playing; }));
    EXPECT_TRUE(WaitUntil([this] { return Box->Player().Mode() == TPlayerMode::Stopped; }));
    // What was heard before the sound began and after it ended would count against the tone.
    const std::vector<std::int16_t> all = Sound.StopListening();
    const auto loud = [](std::int16_t sample) { return std::abs(sample) > 1000; };
    const auto first = std::find_if(all.begin(), all.end(), loud);
    const auto last = std::find_if(all.rbegin(), all.rend(), loud).base();
    ASSERT_LT(first, last) << "nothing was heard";
    const std::span<const std::int16_t> heard(first, last);
    EXPECT_GT(heard.size(), 8000u * 3 / 2) << "most of the two seconds";
    EXPECT_GT(ToneShare(heard, 8000, 440), 0.5);
    EXPECT_LT(ToneShare(heard, 8000, 1000), 0.05);
}

TEST_F(Playing, PlaysOnceWhenAskedToAndHidesWhatAReadOnlyBoxMustNotDo) {
    MakeSound("tone.mp3");
    Box->SetAutoPlay(true);
    Box->SetReadOnly(true);
    SetFile("tone.mp3", "mp3");
    EXPECT_TRUE(WaitUntil([this] { return Box->Player().Mode() == TPlayerMode::Playing; }));
    EXPECT_TRUE(Offers("Pause Stop Zoom "));
    EXPECT_TRUE(WaitUntil([this] { return Box->Player().Mode() == TPlayerMode::Stopped; }));
    EXPECT_TRUE(Offers("Play Zoom "));

    Box->SetAllowRuntime(true);
    QTest::mouseDClick(&Control(*Box, "Display"), Qt::LeftButton);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "read-only";
    Box->SetReadOnly(false);
    EXPECT_TRUE(Offers("Play Open Erase Zoom "));
    MakeSound("tone.wav");
    {
        const TNextDialog choose(ChooseFile(std::filesystem::absolute("tone.wav")));
        QTest::mouseDClick(&Control(*Box, "Display"), Qt::LeftButton);
    }
    EXPECT_TRUE(WaitUntil([this] { return Changes == 1; }));
    EXPECT_EQ(Box->FileName(), std::filesystem::absolute("tone.wav"));
    Box->SetValue("");
    EXPECT_TRUE(Offers("Open "));
    EXPECT_FALSE(Track().isEnabled());
}

TEST_F(Playing, ShowsASmallVideoAtItsSizeAndEnlargesItInItsOwnWindow) {
    MakeVideo("clip.wmv", 160, 90);
    SetFile("clip.wmv", "wmv");
    const QSize area = Display().contentsRect().size();
    EXPECT_EQ(Video().geometry(), QRect(QPoint((area.width() - 160) / 2, (area.height() - 90) / 2), QSize(160, 90)));
    EXPECT_EQ(Control(*Box, "ControlPanel").geometry().width(), 250) << "no narrower";

    QWidget& display = Display();
    Click(Command("cmdZoom"));
    ASSERT_TRUE(WaitUntil([this] { return Box->IsZoomed(); }));
    QWidget& zoom = *display.window();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&zoom));
    zoom.resize(800, 450 + 25);
    EXPECT_TRUE(WaitUntil([&] { return Video().width() == 800; })) << "enlarged to fit";
    EXPECT_EQ(Video().height(), 450);
    EXPECT_EQ(Control(zoom, "ControlPanel").width(), 800);
    Screenshot(zoom, "media-zoom");

    zoom.close();
    EXPECT_FALSE(Box->IsZoomed());
    EXPECT_EQ(display.window(), &Window);
    EXPECT_EQ(Video().size(), QSize(160, 90));

    Click(Command("cmdZoom"));
    ASSERT_TRUE(WaitUntil([this] { return Box->IsZoomed(); }));
    const QPointer<QWidget> window = display.window();
    delete Box;
    EXPECT_EQ(window, nullptr) << "its window ends with the box";
}

TEST_F(Playing, LeavesThePictureAloneForSoundAndCentresItsCommands) {
    MakeVideo("clip.avi", 160, 120);
    SetFile("clip.avi", "avi");
    MakeSound("tone.wav");
    SetFile("tone.wav", "wav");
    EXPECT_FALSE(Video().isVisible());
    const QRect controls = Control(*Box, "ControlPanel").geometry();
    EXPECT_EQ(controls.left(), (Control(*Box, "BottomPanel").width() - controls.width()) / 2);
    Box->resize(300, 200);
    EXPECT_TRUE(
        WaitUntil([&] { return Control(*Box, "ControlPanel").geometry().left() == (300 - 4 - controls.width()) / 2; }));
}

}  // namespace
