#pragma once

#include <optional>
#include <string>
#include <vector>

enum class TPointerStyle { Rectangle, Circle, Triangle, DownTriangle, Cross, DiagCross, Star, Diamond, SmallDot };

/// The mark on each point of a series.
struct TSeriesPointer {
    TPointerStyle Style = TPointerStyle::Rectangle;
    int Size = 2;  ///< pixels from its middle to its edge

    bool operator==(const TSeriesPointer&) const = default;
};

struct TLineSeries {
    std::string Title;
    std::optional<TSeriesPointer> Pointer;
    std::vector<double> Values;  ///< finite; the n-th stands over the chart's n-th label
};

enum class TLegendAlignment { Left, Right, Top, Bottom };

struct TChartLegend {
    bool Visible = true;
    TLegendAlignment Alignment = TLegendAlignment::Right;
    int ShadowSize = 3;
};

struct TAxisRange {
    double Minimum = 0;
    double Maximum = 0;

    bool operator==(const TAxisRange&) const = default;
};

/// All that a chart shows.
struct TChartContent {
    std::string Title;
    std::vector<std::string> Labels;
    std::vector<TLineSeries> Series;
    TChartLegend Legend;
    std::optional<TAxisRange> LeftAxis;  ///< none: it follows the values
    bool View3D = false;
};
