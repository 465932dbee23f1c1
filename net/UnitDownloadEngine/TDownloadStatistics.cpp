#include "net/UnitDownloadEngine/TDownloadStatistics.h"

#include <algorithm>
#include <cmath>

#include "core/UnitUtils/Strings.h"
#include "net/UnitDownloadEngine/TJobItem.h"

namespace {

constexpr int SampleSeconds = 3;

/// How many samples in a row may lie below the speed that is shown before it follows them.
constexpr int IgnoredLowerSamples = 3;

std::string ClockText(std::int64_t seconds) {
    const std::int64_t hours = seconds / 3600;
    return (hours < 100 ? ZeroPad(hours, 2) : std::to_string(hours)) + ":" + ZeroPad(seconds / 60 % 60, 2) + ":" +
           ZeroPad(seconds % 60, 2);
}

}  // namespace

void TDownloadStatistics::Start() {
    FSession = {};
    FMeter.Start();
}

void TDownloadStatistics::UpdateStatistics() {
    UpdateRatio();
    FJob.SetValue("Download.ElapsedTime", FMeter.ElapsedText(TElapsedKind::LocaleTime));
    const std::int64_t second = FMeter.ElapsedSeconds();
    if (second - FSession.SecondOfSample > SampleSeconds) {
        TakeSample(second);
    }
    UpdateEstimate(second);
}

/// With a block map, the last percent is the map's to give.
void TDownloadStatistics::UpdateRatio() {
    const std::int64_t length = FJob.Size("Download.Content-Length");
    const std::int64_t downloaded = FJob.Size("Download.DownloadedSize");
    if (length < 1) {
        FJob.SetSize("Download.Ratio", downloaded);
        return;
    }
    const std::int64_t most = FJob.Flag("AvoidMapping") ? 100 : 99;
    FJob.SetValue("Download.Ratio", std::to_string(std::clamp<std::int64_t>(downloaded * 100 / length, 0, most)) + "%");
}

void TDownloadStatistics::TakeSample(std::int64_t second) {
    const std::int64_t seconds = second - std::exchange(FSession.SecondOfSample, second);
    const std::int64_t bytes = FSession.Bytes - std::exchange(FSession.BytesAtSample, FSession.Bytes);
    if (bytes > 0) {
        FJob.SetSize("Download.SessionTime", FJob.Size("Download.SessionTime") + seconds);
    }
    PublishSpeed(bytes / seconds);
    JudgeSpeed(bytes / seconds);
}

void TDownloadStatistics::PublishSpeed(std::int64_t speed) {
    if (speed < FJob.Size("Download.BPS") && FSession.LowerSamples < IgnoredLowerSamples) {
        ++FSession.LowerSamples;
    } else {
        FJob.SetSize("Download.BPS", speed);
        FSession.LowerSamples = 0;
    }
}

void TDownloadStatistics::JudgeSpeed(std::int64_t speed) {
    const TSettingsSection settings = MainSettings();
    if (!settings.Flag("CheckBadBps") || FJob.Flag("AvoidCheckBadBps") || speed >= settings.Integer("BadBps", 1024)) {
        FSession.SlowSamples = 0;
    } else if (FSession.SlowSamples > settings.Integer("BadBpsTimeout", 30) / SampleSeconds) {
        FSession.TooSlow = true;
    } else {
        ++FSession.SlowSamples;
    }
}

void TDownloadStatistics::UpdateEstimate(std::int64_t second) {
    const std::int64_t remaining = FJob.Size("Download.Content-Length") - FJob.Size("Download.DownloadedSize");
    if (remaining <= 0 || FSession.Bytes == 0) {
        FJob.SetValue("Download.EstimatedTime", "?");
        return;
    }
    const double seconds = static_cast<double>(remaining) * second / FSession.Bytes;
    FJob.SetValue("Download.EstimatedTime", ClockText(std::llround(std::ceil(seconds))));
}
