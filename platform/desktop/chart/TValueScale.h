#pragma once

#include <vector>

#include "platform/desktop/chart/TChartContent.h"

/// The left axis: its range, which is never empty, and the round values that are marked on it.
class TValueScale {
public:
    /// An automatic range takes in every value, and ends on marks.
    TValueScale(const TChartContent& chart, int maxSteps);

    const std::vector<double>& Marks() const { return FMarks; }

    /// 0 at the minimum and 1 at the maximum. What lies outside stays at the nearer end.
    double ShareOf(double value) const;

private:
    TAxisRange FRange;
    std::vector<double> FMarks;
};
