#pragma once

#include <functional>
#include <string_view>

#include "tests/support/Commands.h"

/// The seconds of the quickest of several runs, which is the one that the rest of the machine disturbed least.
double BestSeconds(const std::function<void()>& work, int runs = 5);

struct TCost {
    double Seconds = 0;
    double PeakMiB = 0;
};

/// The least that a program costs over several runs. Raises when it fails.
TCost CostOf(const TCommand& command, int runs = 3);

/// The most memory that this process has held so far.
double PeakMiB();

// Each prints one row of the table.
void ReportTime(std::string_view measure, double seconds, std::string_view peer, double peerSeconds, double maxRatio);
void ReportMemory(std::string_view measure, double mebibytes, double maxMebibytes);

/// A row for work that may take at most 13 times as long as a tenth of it.
void ReportGrowth(std::string_view measure, std::string_view tenth, const std::function<double(int)>& secondsFor,
                  int count);
