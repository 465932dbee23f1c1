#include "core/UnitTaskCenter/TTaskMeter.h"

#include <algorithm>

#include "core/UnitTaskCenter/TTaskScheduler.h"
#include "core/UnitUtils/LocaleDateTime.h"

TTaskMeter::TTaskMeter(const TMeterOptions& options) {
    if (options.Register) {
        TaskScheduler().AddMeter(*this);
    }
    if (options.Start) {
        Start();
    }
}

void TTaskMeter::Start() {
    FStarted = Now();
    FProgress = true;
}

void TTaskMeter::Stop() {
    FFinished = Now();
    FProgress = false;
}

std::string TTaskMeter::ElapsedText(TElapsedKind kind) const {
    switch (kind) {
    case TElapsedKind::LocaleDateTime: return DateTimeToLocaleText(Elapsed());
    case TElapsedKind::LocaleDate: return DateToLocaleText(Elapsed());
    case TElapsedKind::LocaleTime: return TimeToLocaleText(Elapsed());
    case TElapsedKind::DateTime: return DateTimeToText(TDateTimeKind::Default, Elapsed());
    case TElapsedKind::Date: return DateTimeToText(TDateTimeKind::Date, Elapsed());
    case TElapsedKind::Time: return DateTimeToText(TDateTimeKind::Time, Elapsed());
    }
    return {};
}

/// A meter that was started within the gap has not counted all of it, and must not end up starting in the future.
void TTaskMeter::Discount(TDateTime gap) {
    if (FProgress) {
        FStarted = std::min(FStarted + gap, Now());
    }
}
