#include <set>

#include <gmock/gmock.h>

#include <QEventLoop>
#include <QTimer>

#include "core/TCoreRuntime.h"
#include "core/UnitTaskCenter/TTaskTimer.h"
#include "tests/support/Pulses.h"
#include "tests/support/Waiting.h"

using namespace std::chrono_literals;
using testing::ElementsAre;

namespace {

class Tasks : public testing::Test {
protected:
    void Pass(std::chrono::milliseconds time) { PulseFor(Clock, time); }

    /// A handler that adds the letter to `Runs`.
    std::function<void()> Note(char letter) {
        return [this, letter] { Runs += letter; };
    }

    TFakeClock Clock;
    TCoreRuntime Runtime;
    std::string Runs;
};

TEST_F(Tasks, RunOnceAtTheFirstPulseAfterTheirDelay) {
    TTask task("A", Note('a'), {.Delay = 90ms, .Start = true});
    Pass(80ms);
    EXPECT_EQ(Runs, "");
    Pass(20ms);
    EXPECT_EQ(Runs, "a");
    EXPECT_FALSE(task.IsScheduled());
}

TEST_F(Tasks, LoopFromThePulseThatRanThem) {
    TTask task("A", Note('a'));
    task.RunEvery(50ms);
    Pass(600ms);
    EXPECT_EQ(Runs.size(), 10);
    task.Stop();
    Pass(600ms);
    EXPECT_EQ(Runs.size(), 10);
}

TEST_F(Tasks, RunInTheOrderOfTheirFirstScheduling) {
    TTask a("A", Note('a'), {.Delay = 15ms, .Loop = true, .Start = true});
    TTask b("B", Note('b'), {.Delay = 0ms, .Loop = true, .Start = true});
    TTask c("C", Note('c'), {.Delay = 5ms, .Start = true});
    a.Start();
    Pass(40ms);
    EXPECT_EQ(Runs, "abcab");
}

TEST_F(Tasks, StartingAgainBeginsTheWaitAnew) {
    TTask task("A", Note('a'), {.Delay = 100ms, .Start = true});
    Pass(80ms);
    task.Start();
    Pass(80ms);
    EXPECT_EQ(Runs, "");
    Pass(20ms);
    EXPECT_EQ(Runs, "a");
}

TEST_F(Tasks, ScheduledByAHandlerRunInTheSamePulseOnlyWhenDueAtItsStart) {
    TTask atOnce("AtOnce", Note('b'));
    TTask later("Later", Note('c'));
    const auto startOthers = [&] {
        atOnce.Start();
        Clock.Advance(1ms);
        later.Start();
    };
    const TTask first("First", startOthers, {.Start = true});
    Pass(20ms);
    EXPECT_EQ(Runs, "b");
    Pass(20ms);
    EXPECT_EQ(Runs, "bc");
}

TEST_F(Tasks, AreNeitherEarlyNorMissedWhenTheTickCounterWraps) {
    Clock.Ticks = 0xFFFF'FFF6;
    const TTask before("Before", Note('a'), {.Delay = 5ms, .Start = true});
    const TTask after("After", Note('b'), {.Delay = 15ms, .Start = true});
    const TTask later("Later", Note('c'), {.Delay = 25ms, .Start = true});
    TaskScheduler().Pulse();
    EXPECT_EQ(Runs, "");
    Pass(20ms);
    EXPECT_EQ(Runs, "ab");
}

TEST_F(Tasks, WithAnOddDelayAreNeitherEarlyNorMissed) {
    Pass(20ms);
    const TTask negative("Negative", Note('a'), {.Delay = -500ms, .Start = true});
    const TTask huge("Huge", Note('b'), {.Delay = std::chrono::days(40), .Start = true});
    Pass(20ms);
    EXPECT_EQ(Runs, "a");
}

TEST_F(Tasks, JitterLengthensTheDelayUpToItsValue) {
    TTask task;
    std::set<std::chrono::milliseconds> delays;
    for (int i = 0; i < 200; ++i) {
        task.RunOnce(100ms, 2ms);
        delays.insert(task.GetDelay());
    }
    EXPECT_THAT(delays, ElementsAre(100ms, 101ms, 102ms));
}

TEST_F(Tasks, AHandlerMayDestroyAnyTaskAndNoOtherIsSkipped) {
    for (const auto& [victim, expected] : {std::pair{0, "abcdbcd"}, {1, "abcdacd"}, {2, "abdabd"}}) {
        SCOPED_TRACE(victim);
        Runs.clear();
        std::vector<std::unique_ptr<TTask>> tasks;
        for (const char letter : {'a', 'b', 'c', 'd'}) {
            const auto handler = [this, &tasks, letter, position = victim] {
                if (letter == 'b') {
                    tasks[position].reset();
                }
                Runs += letter;  // reads the handler's own captures
            };
            tasks.push_back(std::make_unique<TTask>("Task", handler, TTaskOptions{.Loop = true, .Start = true}));
        }
        Pass(40ms);
        EXPECT_EQ(Runs, expected);
    }
}

TEST_F(Tasks, AHandlerEndsItsLoopByStoppingOrThroughTheContext) {
    const TTaskOptions looping{.Loop = true, .Start = true};
    const auto stop = [](TTask& task, TTaskContext&) { task.Stop(); };
    const auto giveUp = [](TTask&, TTaskContext& context) { context.Destroyed = true; };
    const TTask stopped("Stopped", stop, looping);
    const TTask givenUp("GivenUp", giveUp, looping);
    const TTask next("Next", Note('n'), looping);
    Pass(40ms);
    EXPECT_FALSE(stopped.IsScheduled());
    EXPECT_FALSE(givenUp.IsScheduled());
    EXPECT_EQ(Runs, "nn");
}

TEST_F(Tasks, AHandlerGetsAnotherRunByRunOnceAndOnlyOneInEachPulse) {
    TTask again("Again", [&] {
        Runs += 'a';
        again.Stop();
        again.RunOnce(0ms);
    });
    TTask restarted("Restarted", [&] {
        Runs += 'r';
        restarted.Start();
    });
    restarted.RunOnce(0ms);
    again.Start();
    Pass(60ms);
    EXPECT_EQ(Runs, "raaa");
}

TEST_F(Tasks, HandedToTheSchedulerEndAfterTheirLastRun) {
    const auto captured = std::make_shared<int>();
    TaskScheduler().AddTask(std::make_unique<TTask>("Once", [captured] { ++*captured; }));
    TaskScheduler().AddTask(std::make_unique<TTask>("Stops", [captured](TTask& task, TTaskContext&) {
        task.Stop();
        ++*captured;
    }));
    Pass(40ms);
    EXPECT_EQ(*captured, 2);
    EXPECT_EQ(captured.use_count(), 1);
}

TEST_F(Tasks, AnErrorIsTracedAndChangesNothingElse) {
    const auto fail = [] { throw std::runtime_error("disk full"); };
    const TTask failing("Failing", fail, {.Loop = true, .Start = true});
    TTask idle("Idle");
    idle.Start();
    const TTask waiting("Waiting", Note('w'), {.Delay = 1s, .Start = true});
    std::vector<std::string> trace;
    DebugCenter().Output = [&trace](const std::string& line) {
        trace.push_back(std::string(DebugCenter().Indent(), '>') + line);
    };
    Pass(20ms);
    EXPECT_THAT(trace, ElementsAre(testing::StartsWith("Begin Pulser ("),
                                   ">Begin Failing (" + std::to_string(failing.Serial()) + ")",
                                   ">>Error in task execution: disk full", ">End", testing::StartsWith(">Begin Idle"),
                                   ">>Error: no handler.", ">End", ">Ignored Waiting.", "End"));
    EXPECT_TRUE(failing.IsScheduled());
    EXPECT_FALSE(idle.IsScheduled());
    EXPECT_EQ(TaskScheduler().GetStat("RunnedTasks"), 2);
}

TEST_F(Tasks, StatisticsCoverOneSecond) {
    TTaskScheduler& scheduler = TaskScheduler();
    const auto work = [this] { Clock.Advance(4ms); };
    const TTask task("Work", work, {.Delay = 100ms, .Loop = true, .Start = true});
    std::vector<std::int64_t> seen;
    TTask reader("Reader", [&] {
        for (const char* name : {"RunTask.Work", "WorkingTime", "IdleTime", "AvgTaskRunTime", "Tasks"}) {
            seen.push_back(scheduler.GetStat(name));
        }
    });
    scheduler.AddStatTask(reader);
    scheduler.SetStat("Kept", 5);
    scheduler.KeepStat("Kept");

    Pass(980ms);
    EXPECT_THAT(seen, ElementsAre(9, 36, 980, 4, 1));
    EXPECT_EQ(scheduler.GetStat("RunTask.Work"), 0);
    EXPECT_EQ(scheduler.GetStat("Kept"), 5);
}

TEST_F(Tasks, ATimerRaisesItsFlagAndCountsItsArms) {
    TTaskTimer timer(true);
    timer.Arm(100ms);
    timer.Arm(300ms);
    Pass(280ms);
    EXPECT_FALSE(timer.GetFlag());
    Pass(20ms);
    EXPECT_TRUE(timer.GetFlag());
    EXPECT_EQ(timer.GetCount(), 2);
}

TEST_F(Tasks, AMeterMeasuresFromStartToStop) {
    TTaskMeter meter;
    EXPECT_EQ(meter.ElapsedMs(), 0);
    meter.Start();
    EXPECT_EQ(meter.GetStarted(), Now());
    Clock.Advance(25h + 2min + 3s + 999ms);
    EXPECT_EQ(meter.GetEnd(), Now()) << "while it runs";
    meter.Stop();
    const TDateTime stopped = Now();
    Clock.Advance(1h);
    EXPECT_EQ(meter.GetEnd(), stopped);
    EXPECT_EQ(meter.ElapsedSeconds(), 90'123);
    EXPECT_TRUE(meter.HasElapsed(90'123'999ms));
    EXPECT_FALSE(meter.HasElapsed(90'124'000ms));
    EXPECT_EQ(meter.ElapsedText(TElapsedKind::Time), "01:02:03.999");
}

TEST_F(Tasks, RegisteredMetersCountNeitherAStallNorAClockSetBack) {
    for (const auto& [gap, counted] : {std::pair{120s, 0}, {-3600s, 0}, {59s, 59'000}}) {
        SCOPED_TRACE(gap.count());
        const TTaskMeter registered({.Start = true, .Register = true});
        const TTaskMeter unregistered({.Start = true});
        Pass(100ms);
        Clock.Utc += gap;
        TaskScheduler().Pulse();
        EXPECT_EQ(registered.ElapsedMs(), 100 + counted);
        EXPECT_EQ(unregistered.ElapsedMs(), 100 + gap.count() * 1000);
    }
}

TEST_F(Tasks, AMeterTakenOutOfTheSchedulerCountsAStallAgain) {
    TTaskMeter meter({.Start = true, .Register = true});
    TaskScheduler().RemoveMeter(meter);
    Pass(100ms);
    Clock.Utc += 120s;
    TaskScheduler().Pulse();
    EXPECT_EQ(meter.ElapsedMs(), 100 + 120'000);
}

TEST_F(Tasks, AMeterStartedLateInAStallDoesNotRunBackwards) {
    Clock.Advance(2min);
    const TTaskMeter meter({.Start = true, .Register = true});
    Pass(60ms);
    EXPECT_EQ(meter.ElapsedMs(), 40);
}

TEST(TaskScheduler, RunsFromTheEventLoopButNotWithinAHandlersModalLoop) {
    const TCoreRuntime runtime;
    std::string runs;
    TTask other("Other", [&] { runs += 'o'; });
    const auto showModal = [&] {
        other.Start();
        QEventLoop modal;
        QTimer::singleShot(100ms, &modal, &QEventLoop::quit);
        QTimer::singleShot(0ms, &modal, [] { TaskScheduler().Pulse(); });
        modal.exec();
        runs += 'm';
    };
    const TTask task("Modal", showModal, {.Start = true});
    ASSERT_TRUE(WaitUntil([&] { return runs.size() == 2; }));
    EXPECT_EQ(runs, "mo");
}

TEST(TaskScheduler, StaysStoppedWhenAHandlerStopsItsTimer) {
    const TCoreRuntime runtime;
    int runs = 0;
    const auto stopTimer = [&runs] {
        ++runs;
        TaskScheduler().StopTimer();
    };
    const TTask task("Stop", stopTimer, {.Loop = true, .Start = true});
    ASSERT_TRUE(WaitUntil([&] { return runs == 1; }));
    EXPECT_FALSE(WaitUntil([&] { return runs == 2; }, 100ms));
    TaskScheduler().StartTimer();
    EXPECT_TRUE(WaitUntil([&] { return runs == 2; }));
}

TEST(TaskScheduler, MayEndBeforeItsTasks) {
    TTask task;
    {
        const TCoreRuntime runtime;
        task.RunEvery(1s);
    }
    EXPECT_FALSE(task.IsScheduled());
    task.Stop();
}

}  // namespace
