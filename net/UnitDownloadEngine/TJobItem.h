#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/TLifeSign.h"
#include "net/UnitDownloadEngine/TExternalInterface.h"
#include "net/UnitDownloadEngine/TSettingsSection.h"
#include "platform/system/TFileHandle.h"

class TDownloader;

using TJobEvent = std::function<void(TJobItem& sender)>;

/// Names and values, in the order in which they are sent.
using TFormFields = std::vector<std::pair<std::string, std::string>>;

enum class TJobLogType { Progress = 0, Failure = 1, Success = 2, ServerAnswer = 4 };

/// One download. Its options and its progress are the keys of its section (docs/formats.md), so it can resume in a
/// later process.
///
///     auto job = JobManager().NewTaskJob();
///     job->SetValue("URL", "http://ca.example/root.crl");
///     job->SetValue("DownloadDirectory", folder);
///     job->SetSize("MaxSize", 64 << 20);
///     job->OnSuccess = [](TJobItem& done) { Read(done.GetTargetFileName()); };
///     job->SetStatus(TJobStatus::Downloading);
///
/// A download ends in `OnSuccess` with the whole content in the target file, or in `OnFail` with the old target
/// untouched, or in `OnReset`; never from within `SetStatus`. Any handler may change the status or destroy the job.
class TJobItem : public TSettingsSection {
public:
    explicit TJobItem(std::string section);

    /// Stops without an event, and erases the section and the block map unless the job is "InJobList".
    ~TJobItem() override;

    TJobEvent OnFail;
    TJobEvent OnSuccess;
    TJobEvent OnWaitRetry;
    TJobEvent OnChange;
    TJobEvent OnLog;

    /// The job was redirected to another protocol, and is idle until it is started again.
    TJobEvent OnReset;

    /// The target is complete. With "AvoidSave" it is deleted right afterwards.
    TJobEvent OnContentAvailable;

    TJobEvent OnStatusChange;

    /// The temporary file is about to be made. The handler may change "SaveAs" or set "Download.Cancel".
    TJobEvent OnPrepareFile;

    /// Sent as multipart form data when the "Method" is "POST".
    std::optional<TFormFields> MultipartFields;

    TJobStatus Status() const { return FStatus; }

    /// The job downloads exactly while its status is `Downloading`. Success and failure leave the status as it is.
    void SetStatus(TJobStatus status);

    /// A password, also one inside an address, stays in this object and never reaches the store.
    void SetValue(std::string_view key, std::string_view value) override;
    std::string Value(std::string_view key, std::string_view byDefault = {}) const override;

    void AddLog(TJobLogType type, std::string_view description, std::string_view info = {});
    void ClearLog();

    /// "SaveAs", or else the last segment of the address (by default the job's own), in the "DownloadDirectory".
    std::string GetTargetFileName(std::string_view url = {}) const;

    void OpenTarget() const;

    /// The kinds are "map" and "info".
    std::string JobSideFileName(std::string_view kind) const;

    /// The "info" file holds name=value lines. A missing name reads as the empty text.
    std::string JobInfoRead(std::string_view name) const;
    TFileResult JobInfoWrite(std::string_view name, std::string_view value) const;

private:
    friend class TDownloader;

    void StartDownloader();
    void DownloadEnded(bool succeeded);
    void DownloadReset();

    TJobStatus FStatus = TJobStatus::None;
    std::map<std::string, std::string> FSecretValues;  ///< by the key in lower case
    int FRedirectCount = 0;                            ///< kept here because a reset replaces the downloader
    std::unique_ptr<TDownloader> FDownloader;
    TLifeSign FLife;
};
