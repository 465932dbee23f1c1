#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/UnitTaskCenter/TStatistics.h"
#include "core/UnitTaskCenter/TTask.h"
#include "core/UnitTaskCenter/TTaskMeter.h"
#include "core/UnitTaskCenter/TTaskSchedulerTimer.h"
#include "platform/system/TProcessWide.h"

/// Runs all periodic and deferred work from one timer, and keeps statistics that start from 0 every second.
///
/// A pulse runs each task whose moment has come, at most once, in the order in which they were scheduled. Make the
/// scheduler after the application object, whose event loop drives it.
class TTaskScheduler : public TStatistics, public TProcessWide<TTaskScheduler> {
public:
    using TProcessWide<TTaskScheduler>::Current;
    using TProcessWide<TTaskScheduler>::Instance;

    TTaskScheduler();

    void AddTask(TTask& task);

    /// Takes over a task that nobody else keeps. It ends when it is no longer scheduled.
    void AddTask(std::unique_ptr<TTask> task);

    void RemoveTask(TTask& task) { FTasks.RemoveChild(task); }
    bool HasTask(const TTask& task) const { return FTasks.HasChildNode(task); }

    /// Makes the task due when its delay, of at most 24 days, has passed since that tick count.
    static void ArmTask(TTask& task, std::uint32_t baseTick);

    /// The task runs once a second, just before the statistics are reset.
    void AddStatTask(TTask& task) { FStatTasks.AddChild(task); }

    void AddMeter(TTaskMeter& meter) { FMeters.AddChild(meter); }
    void RemoveMeter(TTaskMeter& meter) { FMeters.RemoveChild(meter); }

    void StartTimer() { FTimer.SetEnabled(true); }
    void StopTimer() { FTimer.SetEnabled(false); }

    /// What the timer calls. Does nothing while a pulse is under way.
    void Pulse();

private:
    void OnPulse(TTaskContext& context);
    void CompensateGap();
    void RunDueTasks(std::uint32_t now, TTaskContext& context);
    void RunTask(TTask& task, std::uint32_t now, TTaskContext& context);
    void PublishLoad();
    void RollStatistics();
    void ForEachTask(const TTree& tasks, const std::function<bool(TTask&)>& run);

    TTree FMeters{"Meters"};
    TTree FTasks{"Tasks"};
    TTree FStatTasks{"StatTasks"};
    TTaskMeter FUptimeMeter{{.Start = true}};
    TTaskMeter FWorkingMeter{{.Start = true}};  ///< times a pulse, and then the pause up to the next
    TTaskMeter FStatisticsMeter{{.Start = true}};
    TTask FPulser;
    TTaskSchedulerTimer FTimer;
    std::uint64_t FRound = 0;
    bool FPulsing = false;
};

inline TTaskScheduler& TaskScheduler() {
    return TTaskScheduler::Instance();
}
