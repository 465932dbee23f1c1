#pragma once

#include <string>

#include "core/UnitXmlDoc/TXmlDoc.h"

namespace updater {

/// When the next update is due, and the delay between two.
class TSchedule {
public:
    explicit TSchedule(std::string fileName) : FFileName(std::move(fileName)) {}

    /// A file that is missing, unreadable or something else gives an empty schedule, which is due.
    void LoadSchedule();

    bool IsCheckDue() const;

    /// Takes a date-time text that reads as a duration, such as "0000-00-07 00:00:00.000".
    void SetDelay(std::string delay) { FConfiguration.SetAttributeText("Delay", std::move(delay)); }

    /// Puts the next run one delay ahead, or three days when there is no usable one, and saves the schedule.
    void Reschedule();

private:
    std::string FFileName;
    TXmlDoc FConfiguration;
};

}  // namespace updater
