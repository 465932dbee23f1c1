#include "core/UnitTaskCenter/TTask.h"

#include <exception>

#include "core/UnitTaskCenter/TTaskScheduler.h"
#include "platform/system/Random.h"

namespace {

TTaskEvent WithoutArguments(std::function<void()> handler) {
    if (!handler) {
        return {};
    }
    return [handler = std::move(handler)](TTask&, TTaskContext&) { handler(); };
}

/// Nothing may escape: the event loop that called the scheduler cannot pass an exception on.
void CallHandler(const TTaskEvent& handler, TTask& task, TTaskContext& context) try {
    handler(task, context);
} catch (const std::exception& error) {
    DebugLog(context.Logger, {"Error in task execution: ", error.what()});
} catch (...) {
    DebugLog(context.Logger, "Error in task execution: ");
}

}  // namespace

TTask::TTask(std::string name, TTaskEvent handler, const TTaskOptions& options)
    : TTree(std::move(name)), FDelay(options.Delay), FLoop(options.Loop) {
    SetHandler(std::move(handler));
    if (options.Start) {
        Start();
    }
}

TTask::TTask(std::string name, std::function<void()> handler, const TTaskOptions& options)
    : TTask(std::move(name), WithoutArguments(std::move(handler)), options) {}

void TTask::SetHandler(TTaskEvent handler) {
    FHandler = handler ? std::make_shared<const TTaskEvent>(std::move(handler)) : nullptr;
}

void TTask::Start() {
    TaskScheduler().AddTask(*this);
}

void TTask::Stop() {
    if (TTaskScheduler* scheduler = TTaskScheduler::Current()) {
        scheduler->RemoveTask(*this);
    }
}

bool TTask::IsScheduled() const {
    const TTaskScheduler* scheduler = TTaskScheduler::Current();
    return scheduler && scheduler->HasTask(*this);
}

void TTask::RunOnce(std::chrono::milliseconds delay, std::chrono::milliseconds jitter) {
    FDelay = delay;
    if (jitter.count() > 0) {
        FDelay += std::chrono::milliseconds(RandomBelow(static_cast<int>(jitter.count() + 1)));
    }
    FLoop = false;
    FRunAgain = true;
    Start();
}

void TTask::RunEvery(std::chrono::milliseconds period) {
    FDelay = period;
    FLoop = true;
    Start();
}

bool TTask::Execute() {
    TTaskContext context;
    return Execute(context);
}

bool TTask::Execute(TTaskContext& context) {
    if (TTaskScheduler* scheduler = TTaskScheduler::Current(); scheduler && !Name().empty()) {
        scheduler->IncStat("RunTask." + Name());
    }
    DebugLogBegin(context.Logger, {"Begin ", Name(), " (", std::to_string(Serial()), ")"});
    const std::weak_ptr<void> life = FLife;
    if (const std::shared_ptr<const TTaskEvent> handler = FHandler) {
        CallHandler(*handler, *this, context);
    } else {
        DebugLog(context.Logger, "Error: no handler.");
    }
    DebugLogEnd(context.Logger, {"End"});
    return !life.expired();
}
