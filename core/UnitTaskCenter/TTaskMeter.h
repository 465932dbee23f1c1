#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "core/UnitTree/TTree.h"
#include "core/UnitUtils/DateTime.h"

struct TMeterOptions {
    bool Start = false;

    /// The scheduler keeps a registered meter from counting a stall of a minute or more, or a clock that was set back.
    bool Register = false;
};

/// The first three in the user's locale, the others as documents store them.
enum class TElapsedKind { LocaleDateTime = 0, LocaleDate = 1, LocaleTime = 2, DateTime = 3, Date = 4, Time = 5 };

/// A stopwatch on the wall clock.
class TTaskMeter : public TTree {
public:
    explicit TTaskMeter(const TMeterOptions& options = {});

    /// Starts from zero, also when it is running.
    void Start();
    void Stop();
    bool IsRunning() const { return FProgress; }

    TDateTime GetStarted() const { return FStarted; }
    TDateTime GetEnd() const { return FProgress ? Now() : FFinished; }

    TDateTime Elapsed() const { return GetEnd() - FStarted; }
    std::int64_t ElapsedMs() const { return DateTimeToMilliseconds(Elapsed()); }
    std::int64_t ElapsedSeconds() const { return ElapsedMs() / 1000; }
    bool HasElapsed(std::chrono::milliseconds time) const { return ElapsedMs() >= time.count(); }
    std::string ElapsedText(TElapsedKind kind) const;

    /// Takes a stretch of time that has just ended out of a running measurement.
    void Discount(TDateTime gap);

private:
    TDateTime FStarted = 0;
    TDateTime FFinished = 0;
    bool FProgress = false;
};
