#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/UnitDownloadEngine/TJobItem.h"
#include "platform/system/TProcessWide.h"

/// Owns the listed jobs, and starts those that are "Selected" by their "Priority", up to "MaxDownloadingJobs" at a
/// time.
///
/// A job that the manager starts has its events bound to the manager's, except for `OnContentAvailable`. One that its
/// owner starts with `SetStatus` keeps its own.
class TJobManager : public TProcessWide<TJobManager> {
public:
    TJobEvent OnJobSuccess;
    TJobEvent OnJobFail;
    TJobEvent OnJobRetry;
    TJobEvent OnJobReset;
    TJobEvent OnJobStatusChange;
    TJobEvent OnJobPrepareFile;
    TJobEvent OnJobChange;
    TJobEvent OnJobLog;

    /// The last running job has ended.
    std::function<void(TJobManager& sender)> OnIdle;

    int Count() const { return static_cast<int>(FJobs.size()); }

    /// Raises std::out_of_range.
    TJobItem& Items(int index) const { return *FJobs.at(index); }

    // A job that is not listed: for that section, or for a new one.
    std::unique_ptr<TJobItem> NewJob(std::string section) const;
    std::unique_ptr<TJobItem> NewTaskJob() const;

    /// Lists the job, whose section outlives it from now on, and answers its index.
    int AddJob(std::unique_ptr<TJobItem> job);

    /// Destroys a listed job and erases its section. May be called from the job's own events.
    void RemoveJob(TJobItem& job);

    void LoadJobs();
    void SaveJobs() const;

    /// Gives every listed job the status that its keys call for. True while some job downloads.
    bool UpdateStatus();

private:
    void SortByPriority();
    int RunningCount() const;
    void UpdateJob(TJobItem& job);
    void BindEvents(TJobItem& job);
    bool IsListed(const TJobItem* job) const;

    std::vector<std::unique_ptr<TJobItem>> FJobs;
    bool FSorted = false;
    bool FWasRunning = false;
    TLifeSign FLife;
};

inline TJobManager& JobManager() {
    return TJobManager::Instance();
}
