#include "net/UnitDownloadEngine/TDownloadableAsyncPropHandler.h"

#include "core/UnitUtils/Strings.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "net/UnitDownloadEngine/TJobManager.h"
#include "net/UnitDownloadEngine/TTempFile.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"

namespace {

class TDownloadableAsyncPropLoader final : public TAsyncPropLoader {
public:
    explicit TDownloadableAsyncPropLoader(TAsyncProp& prop)
        : TAsyncPropLoader(prop), FDeleteTarget(prop.GetValue("KeepTargetFile").empty()) {
        DownloadEngineStart();
        const std::string fileName = prop.GetValue("FileName");
        FJob = JobManager().NewJob("AsyncProp." + fileName);
        FJob->SetFlags({"Selected", "AvoidRetry", "AvoidMapping", "AvoidMakeCheckSum", "AvoidNotify",
                        "AvoidCheckForNewLink", "AvoidShowForm", "AvoidRedirection"});
        FJob->SetInteger("Sockets", 3);
        FJob->SetValue("DownloadDirectory", FolderOf(fileName));
        FJob->SetValue("URL", prop.GetValue("URL"));
        FJob->SetValue("SaveAs", FileNameOf(fileName));
        FTarget = FJob->GetTargetFileName();
    }

    ~TDownloadableAsyncPropLoader() override {
        FJob.reset();
        DeleteFile(TTempFile::NameFor(FTarget));
        if (FDeleteTarget) {
            DeleteFile(FTarget);
        }
    }

    /// The events are bound after the start, so that the listener hears of that first.
    void Start() override {
        FJob->SetStatus(TJobStatus::Downloading);
        FJob->OnChange = [this](TJobItem&) { JobChanged(); };
        FJob->OnSuccess = [this](TJobItem&) { JobSucceeded(); };
        FJob->OnFail = [this](TJobItem&) { JobFailed(); };
        Notify(TAsyncPropEvent::Started);
    }

    std::any GetObject(std::string_view name) override { return name == "DownloadJob" ? FJob.get() : std::any(); }

private:
    void JobChanged() {
        const std::string ratio = FJob->Value("Download.Ratio");
        SetProgress(ratio.empty() ? "" : FormatText("Downloading... (%s)", {ratio}));
    }

    void JobSucceeded() {
        StopJob();
        Notify(TAsyncPropEvent::Done);
    }

    void JobFailed() {
        StopJob();
        Prop().SetValue("Error", {});
        Notify(TAsyncPropEvent::Error);
    }

    void StopJob() {
        FJob->OnChange = nullptr;
        FJob->SetStatus(TJobStatus::Idle);
        JobManager().UpdateStatus();
    }

    bool FDeleteTarget;
    std::string FTarget;
    std::unique_ptr<TJobItem> FJob;
};

}  // namespace

TDownloadableAsyncPropHandler::TDownloadableAsyncPropHandler()
    : TAsyncPropHandler(LoaderClass<TDownloadableAsyncPropLoader>) {}

bool TDownloadableAsyncPropHandler::Accepts(const TAsyncProp& prop) const {
    const std::string url = prop.GetValue("URL");
    return prop.GetValue("Type") == "URL" && (url.starts_with("http://") || url.starts_with("ftp://"));
}
