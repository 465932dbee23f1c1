#include <gmock/gmock.h>

#include <QApplication>
#include <QPainter>
#include <QProcess>
#include <QScreen>

#include "components/FormDesktopCapture/TFrmDesktopCapture.h"
#include "components/FormDesktopCaptureBorder/TFrmDeskCapBorder.h"
#include "core/TCoreRuntime.h"
#include "core/UnitImageCenter/Pictures.h"
#include "core/UnitResourceCenter/TResourceCenter.h"
#include "tests/support/RealPointer.h"
#include "tests/support/TNextDialog.h"
#include "tests/support/TSandbox.h"
#include "tests/support/TScriptedPrompts.h"
#include "tests/support/Waiting.h"
#include "tests/support/Windows.h"

void PrintTo(const TCaptureRect& rect, std::ostream* out) {
    *out << "(" << rect.Left << ", " << rect.Top << ", " << rect.Right << ", " << rect.Bottom << ")";
}

namespace {

using testing::ElementsAre;

/// A window of four coloured quarters, for telling where a copy was taken.
class TQuarters final : public QWidget {
public:
    explicit TQuarters(const QRect& geometry) : QWidget(nullptr, Qt::FramelessWindowHint) { setGeometry(geometry); }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        const int halfWidth = width() / 2;
        const int halfHeight = height() / 2;
        painter.fillRect(0, 0, halfWidth, halfHeight, Qt::red);
        painter.fillRect(halfWidth, 0, width() - halfWidth, halfHeight, Qt::green);
        painter.fillRect(0, halfHeight, halfWidth, height() - halfHeight, Qt::blue);
        painter.fillRect(halfWidth, halfHeight, width() - halfWidth, height() - halfHeight, Qt::yellow);
    }
};

class DesktopCapture : public testing::Test {
protected:
    DesktopCapture() {
        Tool.SetLanguage(2);
        Tool.OnCapture = [this](TFrmDesktopCapture& sender, const QImage& bitmap) {
            Captured.push_back(bitmap.copy());
            EXPECT_EQ(&sender, &Tool);
        };
        Tool.OnClose = [this](TFrmDesktopCapture&, int count) { Closed.push_back(count); };
    }

    TFrmDeskCapBorder& Border(int kind) {
        return Control<TFrmDeskCapBorder>(Tool, QString("FrmDeskCapBorder%1").arg(kind).toUtf8().constData());
    }

    // The desktop may tell the windows where they are only later, so the tests go by what the screen shows.

    /// A point of the tool window, from its top left corner.
    QPoint ToolPoint(int x, int y) const {
        const TCaptureRect& rect = Tool.Rectangle();
        return {rect.Right + 4 - 50 + x, rect.Bottom + 4 + y};
    }

    static bool IsFrameColour(QPoint point) {
        const std::optional<QImage> screen = CaptureDesktopBitmap();
        return screen && screen->valid(point) && screen->pixel(point) == qRgb(0xB0, 0xC0, 0xD0);
    }

    /// Off the screen, anything may be.
    static bool IsFrameColourOrOff(QPoint point) {
        return !QGuiApplication::primaryScreen()->geometry().contains(point) || IsFrameColour(point);
    }

    /// Waits until the strips and the tool window stand around the rectangle on the screen.
    void AwaitFrame() const {
        const auto& [left, top, right, bottom] = Tool.Rectangle();
        const QPoint middle((left + right) / 2, (top + bottom) / 2);
        ASSERT_TRUE(WaitUntil([&] {
            return IsFrameColourOrOff({left - 2, middle.y()}) && IsFrameColourOrOff({middle.x(), top - 2}) &&
                   IsFrameColourOrOff({right + 2, middle.y()}) && IsFrameColourOrOff({middle.x(), bottom + 2}) &&
                   IsFrameColourOrOff(ToolPoint(3, 9));
        }));
    }

    /// Presses and releases the real pointer at a point of the screen.
    static void PressAt(QPoint point) {
        MovePointer(point);
        PressPointer();
        ReleasePointer();
    }

    void Capture() { PressAt(ToolPoint(13 + 8, 1 + 8)); }

    /// Drags by the real pointer, and waits until the frame stands anew.
    void Drag(QPoint from, QPoint by) {
        AwaitFrame();
        MovePointer(from);
        PressPointer();
        MovePointer(from + by / 2);
        MovePointer(from + by);
        ReleasePointer();
        AwaitFrame();
    }

    static void KeepScreen(const std::string& name) {
        if (const QString folder = qEnvironmentVariable("MORVANTA_SCREENSHOTS"); !folder.isEmpty()) {
            CaptureDesktopBitmap()->save(folder + "/" + QString::fromStdString(name) + ".png");
        }
    }

    static bool UseTheComponentsResources() {
        ResourceCenter().SetFolder(BuiltProgram("superform"));
        return true;
    }

    TCoreRuntime Runtime;
    TScriptedPrompts Prompts;
    const bool Resources = UseTheComponentsResources();
    TFrmDesktopCapture Tool;
    std::vector<QImage> Captured;
    std::vector<int> Closed;
};

TEST_F(DesktopCapture, FramesTheRectangleWithStripsAndTheToolUnderItsCorner) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(Tool.Rectangle(), (TCaptureRect{100, 100, screen.width() / 2, screen.height() / 2}));
    Tool.Show(false);
    AwaitFrame();
    const int right = screen.width() / 2;
    const int bottom = screen.height() / 2;
    EXPECT_TRUE(IsFrameColour({98, 400}) && IsFrameColour({right + 1, 400}) && IsFrameColour({500, 97}) &&
                IsFrameColour({500, bottom + 2}));
    EXPECT_FALSE(IsFrameColour({101, 400}) || IsFrameColour({right - 2, 400}) || IsFrameColour({500, 101}) ||
                 IsFrameColour({500, bottom - 1}));
    EXPECT_TRUE(IsFrameColour(ToolPoint(1, 1)) && IsFrameColour(ToolPoint(48, 17)));
    EXPECT_FALSE(IsFrameColour(ToolPoint(-2, 9)) || IsFrameColour(ToolPoint(51, 9)) ||
                 IsFrameColour(ToolPoint(20, 20)));
    EXPECT_EQ(Tool.windowTitle(), "Capture the screen");
    EXPECT_EQ(Control(Tool, "imgCmdOK").toolTip(), "Capture what lies inside the frame");
    EXPECT_EQ(Control(Tool, "imgCmdCancel").toolTip(), "Close the capture frame");
    for (int kind = 1; kind <= 4; ++kind) {
        EXPECT_TRUE(Border(kind).windowFlags().testFlag(Qt::Tool));
        EXPECT_TRUE(Border(kind).windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(Border(kind).parentWidget(), &Tool) << "owned by the tool window";
    }
    EXPECT_TRUE(Tool.windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(Control(Border(4), "imgResizeRightBottom").cursor().shape(), Qt::SizeFDiagCursor);
    EXPECT_EQ(Control(Border(1), "imgResizeRightBottom").cursor().shape(), Qt::SizeBDiagCursor);
    KeepScreen("DesktopCapture-Frame");
}

TEST_F(DesktopCapture, EachPressCopiesTheScreenInsideTheFrame) {
    TQuarters quarters(QRect(100, 100, 860, 600));
    ShowAndWait(quarters);
    Tool.Show(false);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    ASSERT_EQ(Tool.Rectangle(), (TCaptureRect{100, 100, 960, 700})) << "a screen of " << screen.width();
    ASSERT_TRUE(WaitUntil([] { return CaptureDesktopBitmap()->pixel(101, 101) == qRgb(255, 0, 0); }));

    AwaitFrame();
    Capture();
    Capture();
    ASSERT_EQ(Captured.size(), 2u);
    EXPECT_EQ(Tool.Count(), 2);
    for (const QImage& bitmap : Captured) {
        ASSERT_EQ(bitmap.size(), QSize(860, 600));
        for (const auto& [x, y, colour] : {std::tuple{0, 0, Qt::red},
                                           {859, 0, Qt::green},
                                           {0, 599, Qt::blue},
                                           {859, 599, Qt::yellow},
                                           {429, 299, Qt::red},
                                           {430, 300, Qt::yellow}}) {
            EXPECT_EQ(bitmap.pixel(x, y), QColor(colour).rgb()) << x << "," << y;
        }
    }
    EXPECT_THAT(Prompts.Messages, testing::IsEmpty());

    PressAt(ToolPoint(31 + 8, 1 + 8));
    EXPECT_THAT(Closed, ElementsAre(2));
    EXPECT_FALSE(Tool.isVisible());
    EXPECT_FALSE(Border(2).isVisible());
    Tool.Show(false);
    EXPECT_EQ(Tool.Rectangle(), (TCaptureRect{100, 100, 960, 700})) << "kept while hidden";
}

TEST_F(DesktopCapture, MovingByTheTitleOrALineKeepsTheSize) {
    Tool.Show(false);
    Drag(ToolPoint(4, 9), {-40, 30});
    EXPECT_EQ(Tool.Rectangle(), (TCaptureRect{60, 130, 920, 730}));
    Drag({500, 127}, {200, 100});
    EXPECT_EQ(Tool.Rectangle(), (TCaptureRect{260, 230, 1120, 830}));
    Drag({258, 500}, {-10, -10});
    EXPECT_EQ(Tool.Rectangle(), (TCaptureRect{250, 220, 1110, 820}));
}

TEST_F(DesktopCapture, AGripSizesTheFrameFromItsCornerWithinTheScreen) {
    Tool.Show(false);
    Drag({98, 105}, {50, -20});
    EXPECT_EQ(Tool.Rectangle(), (TCaptureRect{150, 80, 960, 700}));
    Drag({958, 702}, {1919 - 958, 40});
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(Tool.Rectangle(), (TCaptureRect{150, 80, screen.width(), 740})) << "cut at the screen's right edge";
    Drag({149, 99}, {-149, -99});
    EXPECT_EQ(Tool.Rectangle(), (TCaptureRect{1, 0, screen.width(), 740})) << "cut at the screen's top edge";
    KeepScreen("DesktopCapture-Sized");
}

TEST_F(DesktopCapture, TheRectangleCanBeMarkedOnAPictureOfTheScreen) {
    TQuarters quarters(QRect(300, 300, 400, 200));
    ShowAndWait(quarters);
    ASSERT_TRUE(WaitUntil([] { return CaptureDesktopBitmap()->pixel(301, 301) == qRgb(255, 0, 0); }));
    const TNextDialog mark([](QWidget& marker) {
        EXPECT_EQ(marker.windowTitle(), "Capture the screen");
        EXPECT_EQ(marker.geometry(), QGuiApplication::primaryScreen()->geometry());
        EXPECT_EQ(marker.grab().toImage().pixel(301, 301), qRgb(255, 0, 0)) << "the picture of the screen";
        MovePointer({500, 450});
        PressPointer();
        MovePointer({400, 350});
        MovePointer({320, 310});
        EXPECT_TRUE(Control(marker, "shpMarker").isVisible());
        EXPECT_EQ(Control(marker, "shpMarker").geometry(), QRect(320, 310, 180, 140));
        Screenshot(marker, "DesktopCapture-Marker");
        ReleasePointer();
    });
    Tool.Show(true);
    EXPECT_EQ(Tool.Rectangle(), (TCaptureRect{320, 310, 500, 450}));
    AwaitFrame();
    Capture();
    ASSERT_EQ(Captured.size(), 1u);
    EXPECT_EQ(Captured[0].size(), QSize(180, 140));
    EXPECT_EQ(Captured[0].pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(Captured[0].pixel(179, 139), QColor(Qt::blue).rgb());
}

TEST_F(DesktopCapture, ACancelledMarkingFramesTheDefaultRectangle) {
    Tool.Show(false);
    Drag(ToolPoint(4, 9), {100, 100});
    ASSERT_EQ(Tool.Rectangle().Left, 200);
    const TNextDialog mark([](QWidget& marker) { marker.close(); });
    Tool.Show(true);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(Tool.Rectangle(), (TCaptureRect{100, 100, screen.width() / 2, screen.height() / 2}));
}

TEST_F(DesktopCapture, TellsTheUserWhenThePictureLibraryIsMissing) {
    Tool.Show(false);
    AwaitFrame();
    const TFreeImage withoutPictures("./missing.so");  // without it, no picture of the screen can be had
    Capture();
    EXPECT_THAT(Captured, testing::IsEmpty());
    EXPECT_EQ(Tool.Count(), 0);
    EXPECT_THAT(Prompts.Messages, ElementsAre("The picture library is missing, so the screen cannot be captured."));
    Tool.SetLanguage(1);
    Tool.Show(true);
    EXPECT_EQ(Prompts.Messages.size(), 2u);
    EXPECT_THAT(Prompts.Messages[1], testing::StartsWith("A biblioteca de imagens está faltando"));
}

TEST_F(DesktopCapture, SpeaksTheProgramsLanguageBeforeAnyIsSet) {
    const std::string before = ResourceCenter().Language();
    ResourceCenter().SetLanguage("pt");
    const TFrmDesktopCapture fresh;
    ResourceCenter().SetLanguage(before);
    EXPECT_EQ(fresh.windowTitle(), "Capturar a tela");
    EXPECT_EQ(Control(fresh, "imgCmdOK").toolTip(), "Capturar o que está dentro da moldura");
}

TEST_F(DesktopCapture, AClickWithoutADragKeepsTheRectangle) {
    Tool.Show(false);
    Drag(ToolPoint(4, 9), {40, 20});
    const TCaptureRect before = Tool.Rectangle();
    ASSERT_EQ(before, (TCaptureRect{140, 120, 1000, 720}));
    const TNextDialog mark([](QWidget&) { PressAt({700, 500}); });
    Tool.Show(true);
    EXPECT_EQ(Tool.Rectangle(), before);
    AwaitFrame();
    Capture();
    ASSERT_EQ(Captured.size(), 1u);
    EXPECT_EQ(Captured[0].size(), QSize(860, 600));
    EXPECT_EQ(Tool.Count(), 1);
}

TEST_F(DesktopCapture, ALineDraggedToTheOppositeEdgeLeavesAFrameOnTheScreen) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    Tool.Show(false);
    Drag({98, 400}, {screen.width() - 1 - 98, 0});
    EXPECT_EQ(Tool.Rectangle(), (TCaptureRect{screen.width() - 1, 100, screen.width(), 700}));
    Capture();
    const TNextDialog reset([](QWidget& marker) { marker.close(); });  // back to the usual rectangle
    Tool.Show(true);
    AwaitFrame();
    // The frame ends too thin for its side strips to show, and its tool window below the screen.
    MovePointer({500, 98});
    PressPointer();
    MovePointer({500, screen.height() / 2});
    MovePointer({500, screen.height() - 1});
    ReleasePointer();
    EXPECT_TRUE(WaitUntil([&] { return IsFrameColour({500, screen.height() - 3}); }));
    EXPECT_EQ(Tool.Rectangle(), (TCaptureRect{100, screen.height() - 1, 960, screen.height()}));
    Click(Control(Tool, "imgCmdOK"));
    std::vector<QSize> sizes;
    sizes.reserve(Captured.size());
    for (const QImage& bitmap : Captured) {
        sizes.push_back(bitmap.size());
    }
    EXPECT_THAT(sizes, ElementsAre(QSize(1, 600), QSize(860, 1)));
    EXPECT_EQ(Tool.Count(), 2);
}

TEST_F(DesktopCapture, TheMarksShowAtTheEndsOfTheLinesOverTheGrips) {
    Tool.Show(false);
    AwaitFrame();
    const QRgb maroon = qRgb(0x80, 0, 0);
    const auto [left, top, right, bottom] = Tool.Rectangle();
    for (const QPoint point : {QPoint(left - 3, top + 2), QPoint(left - 3, bottom - 3), QPoint(right + 2, top + 2),
                               QPoint(left - 2, top - 3), QPoint(right + 1, bottom + 2)}) {
        EXPECT_TRUE(WaitUntil([&] { return CaptureDesktopBitmap()->pixel(point) == maroon; }))
            << point.x() << "," << point.y();
    }
    Drag({left - 3, top + 2}, {-20, -10});
    EXPECT_EQ(Tool.Rectangle(), (TCaptureRect{left - 20, top - 10, right, bottom})) << "the grip under the mark sizes";
}

/// A desktop may give no picture of its screen, as Wayland desktops and Qt's minimal platform do. The test runs itself
/// again on the minimal platform, where the capture is refused for real.
TEST_F(DesktopCapture, TellsTheUserWhenTheDesktopRefusesTheCapture) {
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    if (qEnvironmentVariableIsSet("CAPTURE_ON_A_REFUSING_DESKTOP")) {
        ASSERT_EQ(QGuiApplication::platformName(), "minimal");
        Tool.Show(false);
        Click(Control(Tool, "imgCmdOK"));
        EXPECT_THAT(Prompts.Messages,
                    ElementsAre("The desktop gave no picture of the screen, so nothing was captured."));
        EXPECT_TRUE(Captured.empty());
        EXPECT_EQ(Tool.Count(), 0);
        return;
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("CAPTURE_ON_A_REFUSING_DESKTOP", "1");
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {"-platform", "minimal", QString("--gtest_filter=%1.%2").arg(test.test_suite_name(), test.name())});
    ASSERT_TRUE(child.waitForFinished(60'000));
    const QString output = QString::fromUtf8(child.readAllStandardOutput() + child.readAllStandardError());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
}

}  // namespace
