#include "core/UnitTaskCenter/TTaskScheduler.h"

#include <algorithm>
#include <utility>

#include <QScopedValueRollback>

#include "core/UnitTree/TTreeManager.h"
#include "platform/system/Clock.h"

namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

/// Less than half a turn of the tick counter, within which `HasCome` tells the past from the future.
constexpr milliseconds MaxDelay = std::chrono::days(24);

/// A pause this long between two pulses is a suspended machine or a blocked event loop.
constexpr milliseconds Stall = 60s;

constexpr milliseconds StatisticsPeriod = 1s;

/// Holds across a wrap of the counter, and however long ago the moment was: a task may be late, but is never missed.
bool HasCome(std::uint32_t moment, std::uint32_t now) {
    return static_cast<std::int32_t>(now - moment) >= 0;
}

}  // namespace

TTaskScheduler::TTaskScheduler()
    : FPulser("Pulser", [this](TTask&, TTaskContext& context) { OnPulse(context); }), FTimer([this] { Pulse(); }) {
    AddMeter(FUptimeMeter);
    AddMeter(FWorkingMeter);
    AddMeter(FStatisticsMeter);
    StartTimer();
}

void TTaskScheduler::AddTask(TTask& task) {
    ArmTask(task, TickCount());
    FTasks.AddChild(task);
}

void TTaskScheduler::AddTask(std::unique_ptr<TTask> task) {
    AddTask(FTasks.AddChild(std::move(task)));
}

void TTaskScheduler::ArmTask(TTask& task, std::uint32_t baseTick) {
    task.FRunTicks = baseTick + static_cast<std::uint32_t>(std::clamp(task.FDelay, 0ms, MaxDelay).count());
}

void TTaskScheduler::Pulse() {
    if (!FPulsing) {
        const QScopedValueRollback pulsing(FPulsing, true);
        FPulser.Execute();
        DebugFlush();
    }
}

void TTaskScheduler::OnPulse(TTaskContext& context) {
    const std::uint32_t now = TickCount();
    CompensateGap();
    IncStat("IdleTime", FWorkingMeter.ElapsedMs());
    FWorkingMeter.Start();
    RunDueTasks(now, context);
    PublishLoad();
    RollStatistics();
    FWorkingMeter.Start();
}

/// Keeps the meters from counting a stall, or a wall clock that was set back.
void TTaskScheduler::CompensateGap() {
    const TDateTime gap = FWorkingMeter.Elapsed();
    if (gap >= 0 && !FWorkingMeter.HasElapsed(Stall)) {
        return;
    }
    for (int i = 0; i < FMeters.Count(); ++i) {
        static_cast<TTaskMeter&>(FMeters.Child(i)).Discount(gap);
    }
}

void TTaskScheduler::RunDueTasks(std::uint32_t now, TTaskContext& context) {
    ForEachTask(FTasks, [&](TTask& task) {
        if (!HasCome(task.FRunTicks, now)) {
            DebugLog(context.Logger, {"Ignored ", task.Name(), "."});
            return false;
        }
        RunTask(task, now, context);
        return true;
    });
}

void TTaskScheduler::RunTask(TTask& task, std::uint32_t now, TTaskContext& context) {
    const std::string name = task.Name();
    task.FRunAgain = false;
    const bool alive = task.Execute(context);
    IncStat("RunnedTasks");
    if (std::exchange(context.Destroyed, false) || !alive) {
        DebugLog(context.Logger, {"LastTask \"", name, "\" self-destroyed."});
        if (alive) {
            RemoveTask(task);
        }
    } else if (task.FLoop) {
        ArmTask(task, now);
    } else if (!task.FRunAgain) {
        RemoveTask(task);
    }
}

void TTaskScheduler::PublishLoad() {
    IncStat("WorkingTime", FWorkingMeter.ElapsedMs());
    SetStat("Objects", LiveTreeCount());
    SetStat("Tasks", FTasks.Count());
    const std::int64_t runs = GetStat("RunnedTasks");
    SetStat("AvgTaskRunTime", runs > 0 ? GetStat("WorkingTime") / runs : 0);
}

void TTaskScheduler::RollStatistics() {
    if (!FStatisticsMeter.HasElapsed(StatisticsPeriod)) {
        return;
    }
    FStatisticsMeter.Start();
    ForEachTask(FStatTasks, [](TTask& task) {
        task.Execute();
        return true;
    });
    ResetStats();
}

/// Offers each task of the list once, in order; `run` answers whether it ran the task. A handler may have changed the
/// list in any way, so the walk then starts over and passes the tasks that this round has seen.
void TTaskScheduler::ForEachTask(const TTree& tasks, const std::function<bool(TTask&)>& run) {
    ++FRound;
    for (int position = 0; position < tasks.Count();) {
        auto& task = static_cast<TTask&>(tasks.Child(position));
        const bool seen = std::exchange(task.FLastRound, FRound) == FRound;
        position = !seen && run(task) ? 0 : position + 1;
    }
}
