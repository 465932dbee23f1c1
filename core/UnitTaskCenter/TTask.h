#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/UnitTaskCenter/TTaskContext.h"
#include "core/UnitTree/TTree.h"

class TTask;

using TTaskEvent = std::function<void(TTask& sender, TTaskContext& context)>;

struct TTaskOptions {
    std::chrono::milliseconds Delay{0};
    bool Loop = false;
    bool Start = false;
};

/// Deferred or periodic work, which the scheduler runs from the event loop with a resolution of 20 ms.
///
/// A task is usually a member, and is unscheduled when it ends:
///
///     TTask FPing{"Ping", [this] { SendPing(); }, {.Delay = 60s, .Loop = true, .Start = true}};
///
/// A handler may stop, start or destroy any task, its own and that one's owner included, and may run a modal loop,
/// during which no other task runs. What it raises is traced and goes no further.
///
/// When the handler returns, a looping task is armed again and any other is unscheduled, unless `RunOnce` has asked for
/// one more run in the meantime. `Start` alone does not do that.
class TTask : public TTree {
public:
    explicit TTask(std::string name = {}) : TTree(std::move(name)) {}
    TTask(std::string name, TTaskEvent handler, const TTaskOptions& options = {});
    TTask(std::string name, std::function<void()> handler, const TTaskOptions& options = {});

    void SetHandler(TTaskEvent handler);

    /// Schedules the task for its delay from now. One that is scheduled keeps its place, and begins its wait anew.
    void Start();
    void Stop();
    bool IsScheduled() const;

    /// Waits for the delay, and for a random time of at most `jitter` on top.
    void RunOnce(std::chrono::milliseconds delay, std::chrono::milliseconds jitter = {});
    void RunEvery(std::chrono::milliseconds period);

    /// A new delay counts from the next start or run.
    std::chrono::milliseconds GetDelay() const { return FDelay; }
    void SetDelay(std::chrono::milliseconds delay) { FDelay = delay; }
    bool GetLoop() const { return FLoop; }
    void SetLoop(bool loop) { FLoop = loop; }

    /// Runs the handler now, scheduled or not. False when that has destroyed the task.
    bool Execute();
    bool Execute(TTaskContext& context);

private:
    friend class TTaskScheduler;

    std::shared_ptr<const TTaskEvent> FHandler;  ///< shared with a run under way, which may outlive the task
    std::shared_ptr<void> FLife = std::make_shared<bool>();  ///< watched by a run under way
    std::chrono::milliseconds FDelay{0};
    bool FLoop = false;

    // The scheduler's notes
    std::uint32_t FRunTicks = 0;  ///< the tick count at which the task is due
    std::uint64_t FLastRound = 0;
    bool FRunAgain = false;
};
