#pragma once

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/UnitTaskCenter/TTask.h"
#include "verifier/workflow/UpdateSummary.h"

class TJobItem;
class TXmlDoc;

namespace verifier {

/// Whoever made the certificates chose the addresses. What goes beyond these counts as a failed download.
struct TUpdateLimits {
    int Downloads = 64;
    std::int64_t DownloadSize = 32 << 20;
    std::int64_t TotalSize = 64 << 20;  ///< of the downloads that are read
    std::chrono::milliseconds Time = std::chrono::minutes(10);
};

/// One run that fetches revocation lists and issuer certificates into a signed file's tree. It follows the addresses of
/// each certificate that it adds, and asks each address once. It needs a `TWorkspace`.
class TResourceUpdate {
public:
    TResourceUpdate(TXmlDoc& tree, std::string workFolder, const TUpdateLimits& limits = {});

    /// Drops the downloads that are still under way.
    ~TResourceUpdate();

    /// Takes a report's `Header\Resources`.
    void Start(const TXmlDoc& resources);

    /// The last download has ended; called from within `Start` when there is none. Otherwise it comes from a task, so
    /// the handler must not wait for the user: no other task would run meanwhile.
    std::function<void()> OnDone;

    const TUpdateSummary& Summary() const { return FSummary; }

private:
    void QueueResourceDownload(const std::string& type, const std::string& url);
    std::unique_ptr<TJobItem> NewJob(const std::string& type, const std::string& url);
    void JobDone(TJobItem& job) { JobFinished(job, true); }
    void JobFailed(TJobItem& job) { JobFinished(job, false); }
    void JobFinished(TJobItem& job, bool downloaded);
    std::unique_ptr<TXmlDoc> ReadDownload(const std::string& fileName);
    void Merge(const TXmlDoc& download);
    void ProcessUpdateReport(const TXmlDoc& log);
    void CountFailure();
    void RemoveJob(TJobItem& job);
    void GiveUp();
    void FinishIfIdle();

    TXmlDoc& FTree;
    std::string FWorkFolder;
    TUpdateLimits FLimits;
    std::set<std::string> FAddresses;
    std::vector<TJobItem*> FJobs;  ///< owned by the job manager
    std::int64_t FSizeRead = 0;
    TUpdateSummary FSummary;
    TTask FDeadline{"UpdateDeadline", [this] { GiveUp(); }};
};

}  // namespace verifier
