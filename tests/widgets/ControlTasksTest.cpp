#include <gtest/gtest.h>

#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/TCoreRuntime.h"
#include "core/UnitTree/TTreeManager.h"
#include "tests/support/Commands.h"
#include "tests/support/Pulses.h"
#include "tests/support/Waiting.h"
#include "widgets/UnitTaskCenter/StandardTasks.h"
#include "widgets/UnitTaskCenter/TComponentTasks.h"

using namespace std::chrono_literals;

namespace {

class ControlTasks : public testing::Test {
protected:
    ControlTasks() {
        Form.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Form));
    }

    TFakeClock Clock;
    TCoreRuntime Runtime;
    QWidget Form;
    QPointer<QPushButton> Button = new QPushButton(&Form);
};

TEST_F(ControlTasks, KnowTheirControlAndEndWithIt) {
    const int trees = LiveTreeCount();
    TTask& task = GetControlTask(*Button, "Poll", {});
    task.RunEvery(0ms);
    EXPECT_EQ(&GetControlTask(*Button, "Poll", {}), &task);
    EXPECT_EQ(GetTaskComponent(task), Button);
    EXPECT_EQ(GetTaskComponent(TTask()), nullptr);
    delete Button;
    EXPECT_EQ(LiveTreeCount(), trees);
}

TEST_F(ControlTasks, AControlIsFreedAfterItsOwnClick) {
    QObject::connect(Button, &QPushButton::clicked, [this] { ScheduleStandardTask(*Button, TStandardTask::Free); });
    QTest::mouseClick(Button, Qt::LeftButton);
    PulseFor(Clock, 80ms);
    EXPECT_TRUE(Button);
    PulseFor(Clock, 20ms);
    EXPECT_FALSE(Button);
    EXPECT_EQ(TaskScheduler().GetStat("Tasks"), 0);
    EXPECT_EQ(TaskScheduler().GetStat("RunStdTask.Free"), 1);
}

TEST_F(ControlTasks, AControlOutlastsADialogThatItsEventGoesOnToShow) {
    QEventLoop mainLoop;
    QTimer::singleShot(0ms, &mainLoop, [&] {
        ScheduleStandardTask(*Button, TStandardTask::Free);
        QDialog dialog;
        QTimer::singleShot(0ms, &dialog, [&] {
            PulseFor(Clock, 500ms);
            dialog.accept();
        });
        dialog.exec();
        EXPECT_TRUE(Button);
        mainLoop.quit();
    });
    mainLoop.exec();
    PulseFor(Clock, 100ms);
    EXPECT_FALSE(Button);
}

TEST_F(ControlTasks, ChangeTheVisibilityToTheirFlag) {
    for (const bool flag : {false, true}) {
        ScheduleStandardTask(*Button, TStandardTask::ChangeVisual).Attr("Flag").SetBoolean(flag);
        PulseFor(Clock, 100ms);
        EXPECT_EQ(Button->isVisible(), flag);
    }
}

TEST_F(ControlTasks, BuzzingRestoresTheControlsWindow) {
    Form.showMaximized();
    ScheduleStandardTask(*Button, TStandardTask::Buzz);
    PulseFor(Clock, 100ms);
    EXPECT_TRUE(WaitUntil([this] { return !Form.isMaximized(); }));
}

TEST_F(ControlTasks, FlashingAsksForAttentionAndEnds) {
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    const TTask& task = ScheduleStandardTask(Form, TStandardTask::Flash);
    PulseFor(Clock, 400ms);
    EXPECT_EQ(TaskScheduler().GetStat("RunStdTask.Flash"), 2);
    EXPECT_FALSE(task.IsScheduled());
    EXPECT_TRUE(WaitUntil([this] {
        const std::string state = OutputOf({"xprop", "-id", std::to_string(Form.winId()), "_NET_WM_STATE"});
        return state.find("DEMANDS_ATTENTION") != std::string::npos;
    }));
}

}  // namespace
