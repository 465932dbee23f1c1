#include "net/UnitDownloadEngine/TJobItem.h"

#include "core/UnitUtils/LocaleDateTime.h"
#include "core/UnitUtils/Strings.h"
#include "net/UnitDownloadEngine/Addresses.h"
#include "net/UnitDownloadEngine/TBlockMap.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "net/UnitDownloadEngine/TFTPDownloader.h"
#include "net/UnitDownloadEngine/THTTPDownloader.h"

namespace {

void TraceStatusChange(TJobStatus from, TJobStatus to) {
    DownloadLog("NewStatus = " + std::to_string(static_cast<int>(to)) +
                "; Curr = " + std::to_string(static_cast<int>(from)));
}

std::string LogKeyPrefix(int entry) {
    return "Log" + std::to_string(entry) + ".";
}

/// What the store may hold of a value: a host is free to write its store to a file.
std::string StorableForm(std::string_view key, std::string_view value) {
    if (SameText(key, "Authentication.UserPwd")) {
        return {};
    }
    const bool isAddress = SameText(key, "URL") || SameText(key, "Referer") || StartsWithText(key, "MURLs.");
    const bool mayHoldPassword = isAddress && value.find('@') != std::string_view::npos;
    return mayHoldPassword ? WithoutPasswords(WithScheme(value)) : std::string(value);
}

std::unique_ptr<TDownloader> NewDownloader(TJobItem& job) {
    const std::string url = WithScheme(job.Value("URL"));
    job.SetValue("URL", url);
    if (!url.starts_with("ftp://")) {
        return std::make_unique<THTTPDownloader>(job);
    }
    if (MainSettings().Flag("FTP.ProxyEnabled")) {
        return std::make_unique<TProxyFTPDownloader>(job);
    }
    return std::make_unique<TFTPDownloader>(job);
}

}  // namespace

TJobItem::TJobItem(std::string section) : TSettingsSection(std::move(section)) {}

TJobItem::~TJobItem() {
    try {
        if (FStatus != TJobStatus::None) {
            TraceStatusChange(FStatus, TJobStatus::None);
        }
        FDownloader.reset();
        if (!Flag("InJobList")) {
            TBlockMap(*this).DeleteMap();
            Erase();
        }
    } catch (const std::exception&) {
        // The store has gone first, and the section with it.
    }
}

void TJobItem::SetStatus(TJobStatus status) {
    if (status == FStatus) {
        return;
    }
    TraceStatusChange(FStatus, status);
    const std::weak_ptr<void> alive = FLife.Watch();
    FDownloader.reset();
    if (FStatus != TJobStatus::None && status != TJobStatus::None && !Flag("AvoidNotify") &&
        !FLife.Fire(DownloadEngine().ExternalInterface.NotifyJobStatus, status, *this)) {
        return;
    }
    FDownloader.reset();  // the hook may have started one
    FStatus = status;
    if (status == TJobStatus::Downloading) {
        StartDownloader();
    }
    if (!alive.expired() && FLife.Fire(OnChange, *this)) {
        FLife.Fire(OnStatusChange, *this);
    }
}

void TJobItem::StartDownloader() {
    FDownloader = NewDownloader(*this);
    FDownloader->OnSuccess = [this] { DownloadEnded(true); };
    FDownloader->OnFail = [this] { DownloadEnded(false); };
    FDownloader->OnReset = [this] { DownloadReset(); };
    FDownloader->OnRetry = [this] { FLife.Fire(OnWaitRetry, *this); };
    FDownloader->OnProgress = [this] { FLife.Fire(OnChange, *this); };
    FDownloader->OnContentAvailable = [this] { FLife.Fire(OnContentAvailable, *this); };
    FDownloader->OnPrepareFile = [this] { FLife.Fire(OnPrepareFile, *this); };
    FDownloader->Start();
}

void TJobItem::DownloadEnded(bool succeeded) {
    FRedirectCount = 0;
    SetFlag("Completed", succeeded);
    SetFlag("Failed", !succeeded);
    SetFlag("Selected", false);
    FLife.Fire(succeeded ? OnSuccess : OnFail, *this);
}

void TJobItem::DownloadReset() {
    SetFlag("Completed", false);
    SetFlag("Failed", false);
    SetFlag("Selected", true);
    const std::weak_ptr<void> alive = FLife.Watch();
    SetStatus(TJobStatus::Idle);
    if (!alive.expired()) {
        FLife.Fire(OnReset, *this);
    }
}

void TJobItem::SetValue(std::string_view key, std::string_view value) {
    const std::string storable = StorableForm(key, value);
    TSettingsSection::SetValue(key, storable);
    if (storable == value) {
        FSecretValues.erase(LowerCase(key));
    } else {
        FSecretValues[LowerCase(key)] = value;
    }
}

/// A value that the host has written past this object wins over the secret that it replaced.
std::string TJobItem::Value(std::string_view key, std::string_view byDefault) const {
    const auto secret = FSecretValues.find(LowerCase(key));
    if (secret != FSecretValues.end() && StorableForm(key, secret->second) == TSettingsSection::Value(key)) {
        return secret->second;
    }
    return TSettingsSection::Value(key, byDefault);
}

void TJobItem::AddLog(TJobLogType type, std::string_view description, std::string_view info) {
    const int entry = Integer("LogCount") + 1;
    const std::string prefix = LogKeyPrefix(entry);
    SetInteger("LogCount", entry);
    SetValue(prefix + "Moment", DateTimeToLocaleText(Now()));
    SetInteger(prefix + "Type", static_cast<int>(type));
    SetValue(prefix + "Description", WithoutPasswords(description));
    SetValue(prefix + "Info", WithoutPasswords(info));
    SetInteger(prefix + "Action", 0);
    FLife.Fire(OnLog, *this);
}

void TJobItem::ClearLog() {
    for (int entry = Integer("LogCount"); entry > 0; --entry) {
        for (const char* field : {"Moment", "Type", "Description", "Info", "Action"}) {
            DeleteKey(LogKeyPrefix(entry) + field);
        }
    }
    SetInteger("LogCount", 0);
}
