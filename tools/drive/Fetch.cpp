#include <QEventLoop>

#include "core/UnitTaskCenter/TTaskScheduler.h"
#include "core/UnitUtils/Strings.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "net/UnitDownloadEngine/TJobManager.h"
#include "platform/system/Paths.h"
#include "platform/system/Prompts.h"
#include "tools/drive/Commands.h"

namespace drive {
namespace {

void SetKeys(TJobItem& job, TArguments words) {
    constexpr std::string_view EnginePrefix = "Main.";
    for (const auto& [key, value] : Assignments(words)) {
        if (key.starts_with(EnginePrefix)) {
            MainSettings().SetValue(key.substr(EnginePrefix.size()), value);
        } else {
            job.SetValue(key, value);
        }
    }
}

/// The log of a failed job ends with "Fail", and the entry before that says why.
std::string ReasonOfFailure(const TJobItem& job) {
    const std::string entry = "Log" + std::to_string(job.Integer("LogCount") - 1);
    return std::string(Trim(job.Value(entry + ".Description") + " " + job.Value(entry + ".Info")));
}

}  // namespace

void Fetch(TArguments arguments) {
    const TTaskScheduler scheduler;
    TDownloadEngine engine;
    engine.AskCredentials = [](const std::string& realm, const TCredentials&) {
        AskSecret("Login for " + realm);
        return std::nullopt;
    };
    DownloadEngineStart();

    const std::unique_ptr<TJobItem> job = JobManager().NewTaskJob();
    job->SetValue("URL", arguments[0]);
    job->SetValue("DownloadDirectory", FolderOf(arguments[1]));
    job->SetValue("SaveAs", FileNameOf(arguments[1]));
    SetKeys(*job, arguments.subspan(2));

    QEventLoop loop;
    job->OnSuccess = job->OnFail = [&loop](TJobItem&) { loop.quit(); };
    job->OnReset = [](TJobItem& redirected) { redirected.SetStatus(TJobStatus::Downloading); };
    job->SetStatus(TJobStatus::Downloading);
    loop.exec();
    if (!job->Flag("Completed")) {
        throw EFailed("the download failed: " + ReasonOfFailure(*job));
    }
}

}  // namespace drive
