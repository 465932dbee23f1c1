#include "net/UnitDownloadEngine/TJobManager.h"

#include <algorithm>

#include "net/UnitDownloadEngine/TDownloadEngine.h"

namespace {

/// From this priority on, a job is only ever started by its owner.
constexpr int ManualPriority = 10;

std::string ListKey(int number) {
    return "Job." + std::to_string(number);
}

}  // namespace

std::unique_ptr<TJobItem> TJobManager::NewJob(std::string section) const {
    return std::make_unique<TJobItem>(std::move(section));
}

std::unique_ptr<TJobItem> TJobManager::NewTaskJob() const {
    return NewJob("Task" + DownloadEngine().ExternalInterface.NewSection());
}

int TJobManager::AddJob(std::unique_ptr<TJobItem> job) {
    const int index = Count();
    TJobItem& added = *FJobs.emplace_back(std::move(job));
    FSorted = false;
    added.SetFlag("InJobList", true);
    DownloadEngine().ExternalInterface.NotifyJobStatus(TJobStatus::Idle, added);
    return index;
}

void TJobManager::RemoveJob(TJobItem& job) {
    const auto found = std::ranges::find(FJobs, &job, &std::unique_ptr<TJobItem>::get);
    if (found == FJobs.end()) {
        return;
    }
    const std::unique_ptr<TJobItem> removed = std::move(*found);
    FJobs.erase(found);
    FSorted = false;
    DownloadEngine().ExternalInterface.NotifyJobStatus(TJobStatus::Removed, job);
    job.SetFlag("InJobList", false);
}

void TJobManager::LoadJobs() {
    const TSettingsSection settings = MainSettings();
    for (int number = 1; number <= settings.Integer("Job.Count"); ++number) {
        FJobs.emplace_back(NewJob(settings.Value(ListKey(number))))->ClearLog();
    }
    FSorted = false;
}

void TJobManager::SaveJobs() const {
    TSettingsSection settings = MainSettings();
    for (int number = settings.Integer("Job.Count"); number > Count(); --number) {
        settings.DeleteKey(ListKey(number));
    }
    for (int index = 0; index < Count(); ++index) {
        settings.SetValue(ListKey(index + 1), Items(index).Section());
    }
    settings.SetInteger("Job.Count", Count());
}

bool TJobManager::UpdateStatus() {
    DownloadLog("JobManagement.UpdateStatus");
    if (!FSorted) {
        SortByPriority();
    }
    // Each change of status runs handlers, which may change the list or end the manager.
    const std::weak_ptr<void> alive = FLife.Watch();
    std::vector<TJobItem*> jobs(FJobs.size());
    std::ranges::transform(FJobs, jobs.begin(), &std::unique_ptr<TJobItem>::get);
    for (TJobItem* job : jobs) {
        if (IsListed(job)) {
            UpdateJob(*job);
        }
        if (alive.expired()) {
            return false;
        }
    }
    SaveJobs();
    const bool running = RunningCount() > 0;
    if (std::exchange(FWasRunning, running) && !running) {
        FLife.Fire(OnIdle, *this);
    }
    return running;
}

/// An exchange sort. It is not stable, and the order that it gives equal priorities is the order in which they start.
void TJobManager::SortByPriority() {
    std::vector<int> priorities(FJobs.size());
    std::ranges::transform(FJobs, priorities.begin(), [](const auto& job) { return job->Integer("Priority"); });
    for (int i = 0; i < Count() - 1; ++i) {
        for (int j = Count() - 1; j > i; --j) {
            if (priorities[j] < priorities[i]) {
                std::swap(priorities[i], priorities[j]);
                std::swap(FJobs[i], FJobs[j]);
            }
        }
    }
    FSorted = true;
}

int TJobManager::RunningCount() const {
    return static_cast<int>(std::ranges::count_if(
        FJobs, [](const auto& job) { return job->Status() == TJobStatus::Downloading && job->Flag("Selected"); }));
}

void TJobManager::UpdateJob(TJobItem& job) {
    if (job.Flag("Completed")) {
        job.SetStatus(TJobStatus::Completed);
    } else if (job.Integer("Priority") >= ManualPriority) {
        job.SetStatus(TJobStatus::Idle);
    } else if (!job.Flag("Selected")) {
        job.SetStatus(job.Flag("Failed") ? TJobStatus::Failed : TJobStatus::Idle);
    } else if (job.Status() == TJobStatus::Downloading) {
        return;
    } else if (RunningCount() < MainSettings().Integer("MaxDownloadingJobs", 1)) {
        BindEvents(job);
        job.SetStatus(TJobStatus::Downloading);
    } else {
        job.SetStatus(TJobStatus::Queued);
    }
}

void TJobManager::BindEvents(TJobItem& job) {
    const auto forward = [this](const TJobEvent& event) {
        return [this, &event](TJobItem& sender) { FLife.Fire(event, sender); };
    };
    const auto updateAndForward = [this](const TJobEvent& event) {
        return [this, &event](TJobItem& sender) {
            const std::weak_ptr<void> alive = FLife.Watch();
            UpdateStatus();
            if (!alive.expired() && IsListed(&sender)) {
                FLife.Fire(event, sender);
            }
        };
    };
    job.OnSuccess = updateAndForward(OnJobSuccess);
    job.OnFail = updateAndForward(OnJobFail);
    job.OnReset = updateAndForward(OnJobReset);
    job.OnPrepareFile = updateAndForward(OnJobPrepareFile);
    job.OnWaitRetry = forward(OnJobRetry);
    job.OnLog = forward(OnJobLog);
    job.OnChange = forward(OnJobChange);
    job.OnStatusChange = forward(OnJobStatusChange);
}

bool TJobManager::IsListed(const TJobItem* job) const {
    return std::ranges::find(FJobs, job, &std::unique_ptr<TJobItem>::get) != FJobs.end();
}
