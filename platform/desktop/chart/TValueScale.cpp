#include "platform/desktop/chart/TValueScale.h"

#include <algorithm>
#include <cmath>

namespace {

/// Within these, neither the length of a range nor a step along it overflows or vanishes.
constexpr double Largest = 1e300;
constexpr double Smallest = 1e-300;

TAxisRange RangeOfValues(const TChartContent& chart) {
    std::optional<TAxisRange> range;
    for (const TLineSeries& series : chart.Series) {
        for (const double value : series.Values) {
            const TAxisRange known = range.value_or(TAxisRange{value, value});
            range = {std::min(known.Minimum, value), std::max(known.Maximum, value)};
        }
    }
    return range.value_or(TAxisRange{0, 10});
}

/// Opens a range whose ends cannot be told apart.
TAxisRange Drawable(const TAxisRange& range) {
    const double minimum = std::clamp(range.Minimum, -Largest, Largest);
    const double maximum = std::clamp(range.Maximum, minimum, Largest);
    if (maximum - minimum > std::max(std::abs(maximum) * 1e-9, Smallest)) {
        return {minimum, maximum};
    }
    const double margin = std::max(std::abs(maximum) / 10, 1.0);
    return {minimum - margin, maximum + margin};
}

/// The least of 1, 2 and 5 times a power of ten that is at least this long.
double RoundStep(double length) {
    const double power = std::pow(10, std::floor(std::log10(length)));
    for (const double factor : {1, 2, 5}) {
        if (factor * power >= length) {
            return factor * power;
        }
    }
    return 10 * power;
}

}  // namespace

TValueScale::TValueScale(const TChartContent& chart, int maxSteps)
    : FRange(Drawable(chart.LeftAxis ? *chart.LeftAxis : RangeOfValues(chart))) {
    const double step = RoundStep((FRange.Maximum - FRange.Minimum) / std::clamp(maxSteps, 2, 20));
    if (!chart.LeftAxis) {
        FRange = {std::floor(FRange.Minimum / step) * step, std::ceil(FRange.Maximum / step) * step};
    }
    constexpr double Rounding = 1e-4;
    const auto first = std::llround(std::ceil(FRange.Minimum / step - Rounding));
    const auto last = std::llround(std::floor(FRange.Maximum / step + Rounding));
    for (auto n = first; n <= last; ++n) {
        FMarks.push_back(static_cast<double>(n) * step);
    }
}

double TValueScale::ShareOf(double value) const {
    return (std::clamp(value, FRange.Minimum, FRange.Maximum) - FRange.Minimum) / (FRange.Maximum - FRange.Minimum);
}
