#include <atomic>
#include <set>

#include <gmock/gmock.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDialog>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include "tests/support/Commands.h"
#include "tests/support/Waiting.h"
#include "tests/support/Windows.h"
#include "widgets/UnitUtils/Forms.h"

namespace {

/// Waits until the display server shows that word among the window's state, type and owner, or no longer shows it.
bool ComesToState(const QWidget& window, const std::string& state, bool expected) {
    return WaitUntil([&] {
        const std::string states = RunCommand({"xprop", "-id", std::to_string(window.windowHandle()->winId()),
                                               "_NET_WM_STATE", "_NET_WM_WINDOW_TYPE", "WM_TRANSIENT_FOR"})
                                       .Output;
        return !states.empty() && (states.find(state) != std::string::npos) == expected;
    });
}

class TTrackedForm final : public QWidget {
public:
    std::vector<QPoint> Places;

    void moveEvent(QMoveEvent*) override { Places.push_back(pos()); }
};

/// Answers from a thread of its own, because its caller blocks.
class TScreenSaver final : public QDBusVirtualObject {
public:
    std::atomic<bool> Active = false;

    TScreenSaver() {
        moveToThread(&FThread);
        FThread.start();
    }

    ~TScreenSaver() override {
        FThread.quit();
        FThread.wait();
    }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& call, const QDBusConnection& bus) override {
        return call.member() == "GetActive" && bus.send(call.createReply(Active.load()));
    }

private:
    QThread FThread;
};

TEST(Forms, TheWindowManagerSeesEachStyle) {
    QWidget owner;
    QDialog window(&owner);
    ShowAndWait(owner);
    ShowAndWait(window);
    ASSERT_TRUE(ComesToState(window, "window id", true));

    ChangeWindowExStyle(window, TWindowExStyle::AppWindow, true);
    EXPECT_TRUE(ComesToState(window, "window id", false));
    ChangeWindowExStyle(window, TWindowExStyle::Topmost, true);
    EXPECT_TRUE(ComesToState(window, "ABOVE", true));
    ChangeWindowExStyle(window, TWindowExStyle::ToolWindow, true);
    EXPECT_TRUE(ComesToState(window, "UTILITY", true));
    ChangeWindowExStyle(window, TWindowExStyle::Topmost, false);
    EXPECT_TRUE(ComesToState(window, "ABOVE", false));
    EXPECT_TRUE(window.isVisible());
}

TEST(Forms, ShakingGoesRoundTenTimesAndEndsWhereItBegan) {
    TTrackedForm form;
    form.move(300, 200);
    ShowAndWait(form);
    form.Places.clear();
    ShakeForm(form);
    EXPECT_EQ(form.pos(), QPoint(300, 200));
    ASSERT_TRUE(WaitUntil([&] { return form.Places.size() >= 50; }));
    const std::vector<QPoint> firstRound(form.Places.begin(), form.Places.begin() + 5);
    EXPECT_EQ(firstRound, (std::vector<QPoint>{{295, 200}, {300, 195}, {305, 200}, {300, 205}, {300, 200}}));
}

TEST(Forms, ShakingRestoresAMaximisedForm) {
    QWidget form;
    form.resize(400, 300);
    form.move(300, 200);
    ShowAndWait(form);
    form.showMaximized();
    ASSERT_TRUE(ComesToState(form, "MAXIMIZED", true));
    ASSERT_TRUE(WaitUntil([&] { return form.width() > 400; }));
    ShakeForm(form);
    EXPECT_TRUE(ComesToState(form, "MAXIMIZED", false));
    EXPECT_TRUE(WaitUntil([&] { return form.pos() == QPoint(300, 200) && form.size() == QSize(400, 300); }));
}

TEST(Forms, ARandomPlaceLiesInsideTheWorkArea) {
    QWidget form;
    const QRect area = form.screen()->availableGeometry();
    std::set<int> tops;
    for (int i = 0; i < 20; ++i) {
        form.resize(area.width() + 100, 300);
        PlaceFormRandomly(form);
        EXPECT_EQ(form.size(), QSize(area.width(), 300));
        EXPECT_TRUE(area.contains(form.frameGeometry()));
        tops.insert(form.y());
    }
    EXPECT_GT(tops.size(), 1U);
}

TEST(Forms, ThePointerIsUnknownWhileTheScreenIsLocked) {
    OutputOf({"xdotool", "mousemove", "--sync", "123", "45"});
    EXPECT_EQ(GetCursorPosWhenUnlocked(), QPoint(123, 45));

    TScreenSaver saver;
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "saver");
    ASSERT_TRUE(bus.registerVirtualObject("/org/freedesktop/ScreenSaver", &saver));
    ASSERT_TRUE(bus.registerService("org.freedesktop.ScreenSaver"));
    EXPECT_EQ(GetCursorPosWhenUnlocked(), QPoint(123, 45));
    saver.Active = true;
    EXPECT_TRUE(WaitUntil([] { return !GetCursorPosWhenUnlocked(); }));
}

}  // namespace
