#include <algorithm>
#include <cstdlib>
#include <span>

#include <QPointer>
#include <QStyle>
#include <QStyleOptionSlider>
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

    Click(Command("cmdPlay"));
    ASSERT_TRUE(WaitUntil([this] { return Box->Player().Mode() == TPlayerMode::Playing; }));
    EXPECT_EQ(Box->GetValue(), ValueOf("clip.avi", "avi"));
    EXPECT_EQ(Box->Player().Mode(), TPlayerMode::Stopped) << "collecting the value stops the player";
    EXPECT_TRUE(Offers("Play Open Erase Zoom "));
    EXPECT_EQ(Changes, 0);
}

TEST_F(Playing, SendsTheSoundOfAFileToTheLoudspeaker) {
    MakeSound("tone.mp3");
    SetFile("tone.mp3", "mp3");
    Sound.StartListening();
    Click(Command("cmdPlay"));
    EXPECT_TRUE(WaitUntil([this] { return Box->Player().Mode() == TPlayerMode::Playing; }));
    EXPECT_TRUE(WaitUntil([this] { return Box->Player().Mode() == TPlayerMode::Stopped; }));
    // A busy machine can leave gaps in what is heard, so each quarter of a second is judged by itself, and silence
    // not at all.
    const std::vector<std::int16_t> heard = Sound.StopListening();
    constexpr std::size_t Quarter = 2000;
    int sounding = 0;
    int tones = 0;
    int others = 0;
    for (std::size_t at = 0; at + Quarter <= heard.size(); at += Quarter) {
        const std::span<const std::int16_t> part(heard.data() + at, Quarter);
        if (std::ranges::count_if(part, [](std::int16_t sample) { return std::abs(sample) > 1000; }) < 1000) {
            continue;
        }
        ++sounding;
        tones += ToneShare(part, 8000, 440) > 0.5 ? 1 : 0;
        others += ToneShare(part, 8000, 1000) > 0.05 ? 1 : 0;
    }
    EXPECT_GE(sounding, 4) << "a second at least of the two";
    EXPECT_GE(tones, sounding * 3 / 4) << "the file's tone";
    EXPECT_EQ(others, 0);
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

TEST_F(Playing, StartsOutOfSightAndHasAThinThumb) {
    const TMMedia unplaced(&Window);
    EXPECT_EQ(unplaced.geometry().right(), -1) << "left of the window until the form places it";

    MakeSound("tone.wav");
    SetFile("tone.wav", "wav");
    QSlider& track = Track();
    QStyleOptionSlider option;
    option.initFrom(&track);
    option.orientation = track.orientation();
    option.minimum = track.minimum();
    option.maximum = track.maximum();
    option.sliderPosition = option.sliderValue = track.value();
    option.subControls = QStyle::SC_All;
    EXPECT_EQ(track.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &track).width(), 10);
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
