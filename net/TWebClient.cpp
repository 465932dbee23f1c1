#include "net/TWebClient.h"

#include "core/UnitUtils/TextFiles.h"
#include "core/UnitUtils/UniqueId.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "net/UnitDownloadEngine/TJobManager.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"

namespace {

std::string NewAnswerFileName() {
    const std::string name = NewTempFileName(".tmp");
    return name.empty() ? ResolveDownloadFolder() + NewUniqueId(TIdForm::Guid) + ".tmp" : name;
}

}  // namespace

TWebClient::TWebClient() = default;

TWebClient::~TWebClient() {
    FJob.reset();
    DeleteFile(FTempFileName);
}

void TWebClient::Post(std::string_view url, std::string_view contentType, std::string_view hexContent) {
    PrepareJob();
    FJob->SetValue("URL", url);
    FJob->SetValue("Method", "POST");
    FJob->SetValue("PostContentType", contentType);
    FJob->SetValue("PostContent", hexContent);
    FJob->SetStatus(TJobStatus::Downloading);
}

std::optional<std::string> TWebClient::GetResult(TEncoding code) const {
    if (!FResultReady) {
        return std::nullopt;
    }
    return code == TEncoding::Detect ? ReadFile(FTempFileName) : LoadFileAsEncodedText(FTempFileName, code);
}

void TWebClient::PrepareJob() {
    FJob.reset();
    DownloadEngineStart();
    FBusy = true;
    FResultReady = false;
    FTempFileName = NewAnswerFileName();
    FJob = JobManager().NewTaskJob();
    FJob->SetInteger("Sockets", 1);
    FJob->SetFlags({"AvoidRetry", "AvoidHead", "AvoidNotify", "AvoidCheckForNewLink", "AvoidShowForm",
                    "AvoidRedirection", "AvoidMakeCheckSum", "AvoidCheckBadBps", "AvoidSave"});
    FJob->SetValue("SaveAs", FileNameOf(FTempFileName));
    FJob->SetValue("DownloadDirectory", FolderOf(FTempFileName));
    FJob->SetSize("MaxSize", MaxAnswerSize);
    FJob->OnContentAvailable = [this](TJobItem&) { JobContentAvailable(); };
    FJob->OnSuccess = [this](TJobItem&) { JobSucceeded(); };
    FJob->OnFail = [this](TJobItem&) { JobFailed(); };
}

void TWebClient::JobContentAvailable() {
    FResultReady = true;
    Done();
}

void TWebClient::JobSucceeded() {
    if (FBusy) {
        Done();
    }
}

void TWebClient::JobFailed() {
    Done();
}

void TWebClient::Done() {
    FBusy = false;
    if (const auto onDone = OnDone) {  // a copy, which outlives the client if the handler destroys that
        onDone(*this);
    }
}
