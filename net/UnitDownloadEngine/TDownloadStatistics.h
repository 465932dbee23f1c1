#pragma once

#include <cstdint>

#include "core/UnitTaskCenter/TTaskMeter.h"

class TJobItem;

/// Measures one try of a download, and keeps the job's keys for its ratio, speed and times.
class TDownloadStatistics {
public:
    explicit TDownloadStatistics(TJobItem& job) : FJob(job) {}

    void Start();
    void Stop() { FMeter.Stop(); }
    void Count(std::int64_t bytes) { FSession.Bytes += bytes; }

    void UpdateStatistics();

    /// True when the speed has been below "BadBps" for longer than "BadBpsTimeout".
    bool IsTooSlow() const { return FSession.TooSlow; }

private:
    struct TSession {
        std::int64_t Bytes = 0;
        std::int64_t BytesAtSample = 0;
        std::int64_t SecondOfSample = 0;
        int LowerSamples = 0;
        int SlowSamples = 0;
        bool TooSlow = false;
    };

    void UpdateRatio();
    void TakeSample(std::int64_t second);
    void PublishSpeed(std::int64_t speed);
    void JudgeSpeed(std::int64_t speed);
    void UpdateEstimate(std::int64_t second);

    TJobItem& FJob;
    TTaskMeter FMeter{{.Register = true}};
    TSession FSession;
};
