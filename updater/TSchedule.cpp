#include "updater/TSchedule.h"

namespace updater {

namespace {

constexpr const char* RootName = "Configuration";
constexpr TDateTime DefaultDelay = 3.0;

}  // namespace

void TSchedule::LoadSchedule() {
    if (!FConfiguration.LoadFromFile(FFileName) || FConfiguration.Name() != RootName) {
        FConfiguration.Clear();
        FConfiguration.SetName(RootName);
    }
}

/// A moment that is missing or unreadable reads as 0, which is long ago.
bool TSchedule::IsCheckDue() const {
    return Now() >= FConfiguration.PeekAttribute("NextTime").GetAsDateTime();
}

void TSchedule::Reschedule() {
    const TDateTime now = Now();
    const TDateTime delay = FConfiguration.PeekAttribute("Delay").GetAsDateTime();
    const bool usable = delay > 0 && DecodeDateTime(now + delay).has_value();
    FConfiguration.Attribute("NextTime").SetAsDateTime(now + (usable ? delay : DefaultDelay));
    FConfiguration.SaveToFile(FFileName);
}

}  // namespace updater
