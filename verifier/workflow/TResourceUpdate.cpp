#include "verifier/workflow/TResourceUpdate.h"

#include "core/UnitXmlDoc/TXmlDoc.h"
#include "net/UnitDownloadEngine/TJobManager.h"
#include "signature/UnitAsn1/Der.h"
#include "signature/UnitAsn1/DerFiles.h"
#include "signature/cms/Merge.h"
#include "verifier/workflow/DataStore.h"

namespace verifier {

TResourceUpdate::TResourceUpdate(TXmlDoc& tree, std::string workFolder, const TUpdateLimits& limits)
    : FTree(tree), FWorkFolder(std::move(workFolder)), FLimits(limits) {}

TResourceUpdate::~TResourceUpdate() {
    while (!FJobs.empty()) {
        RemoveJob(*FJobs.back());
    }
}

void TResourceUpdate::Start(const TXmlDoc& resources) {
    FDeadline.RunOnce(FLimits.Time);
    for (const TXmlDoc& resource : resources.Children()) {
        QueueResourceDownload(resource.PeekAttributeText("Type"), resource.PeekAttributeText("URL"));
    }
    FinishIfIdle();
}

void TResourceUpdate::QueueResourceDownload(const std::string& type, const std::string& url) {
    if (url.empty() || (type != "CRL" && type != "Issuer") || !FAddresses.insert(url).second) {
        return;
    }
    if (std::ssize(FAddresses) > FLimits.Downloads) {
        CountFailure();
        return;
    }
    TJobItem& job = JobManager().Items(JobManager().AddJob(NewJob(type, url)));
    FJobs.push_back(&job);
    job.SetStatus(TJobStatus::Downloading);
}

std::unique_ptr<TJobItem> TResourceUpdate::NewJob(const std::string& type, const std::string& url) {
    std::unique_ptr<TJobItem> job = JobManager().NewJob("TASK" + NewDataStoreSectionId());
    job->SetValue("INFO.Type", type);
    job->SetInteger("Sockets", 1);
    job->SetFlags({"AvoidRetry", "AvoidHead", "AvoidNotify", "AvoidCheckForNewLink", "AvoidShowForm",
                   "AvoidRedirection", "AvoidMakeCheckSum", "AvoidCheckBadBps"});
    job->SetFlag("AvoidSave", false);
    job->SetValue("SaveAs", job->Section() + ".dat");
    job->SetValue("DownloadDirectory", FWorkFolder);
    job->SetValue("URL", url);
    job->SetSize("MaxSize", FLimits.DownloadSize);
    job->OnSuccess = [this](TJobItem& done) { JobDone(done); };
    job->OnFail = [this](TJobItem& failed) { JobFailed(failed); };
    return job;
}

void TResourceUpdate::JobFinished(TJobItem& job, bool downloaded) {
    const std::string fileName = job.GetTargetFileName();
    RemoveJob(job);
    if (const std::unique_ptr<TXmlDoc> download = downloaded ? ReadDownload(fileName) : nullptr) {
        Merge(*download);
    } else {
        CountFailure();
    }
    FinishIfIdle();
}

/// Null also for a download that was cut short, which must not pass for one that brings nothing new.
std::unique_ptr<TXmlDoc> TResourceUpdate::ReadDownload(const std::string& fileName) {
    const TFileHandle file = TFileHandle::OpenToRead(fileName);
    const auto size = static_cast<std::int64_t>(file ? file.Size() : 0);
    if (FSizeRead + size > FLimits.TotalSize) {
        return nullptr;
    }
    FSizeRead += size;
    std::unique_ptr<TXmlDoc> tree = LoadDerTree(fileName);
    return tree && !tree->Name().empty() && IsIntact(*tree) ? std::move(tree) : nullptr;
}

void TResourceUpdate::Merge(const TXmlDoc& download) {
    TXmlDoc log;
    const int changes = MergeDownload(FTree, download, &log);
    ++FSummary.Download;
    FSummary.Merged += changes;
    FSummary.Discarded += changes == 0 ? 1 : 0;
    ProcessUpdateReport(log);
}

/// Of the records, only "AddCertificate" has resources.
void TResourceUpdate::ProcessUpdateReport(const TXmlDoc& log) {
    for (const TXmlDoc& record : log.Children()) {
        FSummary.Actions.push_back(record.Name());
        for (const TXmlDoc& resource : record.Peek("Resources").Children()) {
            QueueResourceDownload(resource.Name(), resource.PeekAttributeText("URL"));
        }
    }
}

void TResourceUpdate::CountFailure() {
    ++FSummary.Download;
    ++FSummary.FailDownload;
}

void TResourceUpdate::RemoveJob(TJobItem& job) {
    std::erase(FJobs, &job);
    JobManager().RemoveJob(job);
}

/// A server that sends a byte now and then never times out.
void TResourceUpdate::GiveUp() {
    while (!FJobs.empty()) {
        RemoveJob(*FJobs.back());
        CountFailure();
    }
    FinishIfIdle();
}

void TResourceUpdate::FinishIfIdle() {
    if (!FJobs.empty()) {
        return;
    }
    FDeadline.Stop();
    if (const auto onDone = OnDone) {  // a copy, as the handler may end this object
        onDone();
    }
}

}  // namespace verifier
