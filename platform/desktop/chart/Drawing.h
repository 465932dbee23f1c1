#pragma once

#include <string_view>

#include <QColor>
#include <QRect>

#include "platform/desktop/chart/TChartContent.h"

class QPainter;

// The pieces of which a chart is drawn.

/// The colours that go with a background.
class TChartColors {
public:
    explicit TChartColors(const QColor& background) : FBackground(background) {}

    QColor Background() const { return FBackground; }
    QColor Text() const;
    QColor Axis() const { return Tint(0.6F); }
    QColor Grid() const { return Tint(0.16F); }
    QColor Wall() const { return Tint(0.07F); }
    QColor Series(std::size_t position) const;

private:
    bool IsDark() const;
    QColor Tint(float share) const;

    QColor FBackground;
};

/// The text as one line, cut to a length that is quick to measure.
QString CaptionOf(std::string_view text);

/// Shortens the text to fit the box.
void DrawCaption(QPainter& canvas, const QRect& box, Qt::Alignment alignment, std::string_view text);

void DrawPointer(QPainter& canvas, const QPointF& middle, const TSeriesPointer& pointer, const QColor& color);

/// Answers the area that is left beside the legend.
QRect DrawLegend(QPainter& canvas, const QRect& area, const TChartContent& chart, const TChartColors& colors);

/// The axes with their labels, and the series.
void DrawPlot(QPainter& canvas, const QRect& area, const TChartContent& chart, const TChartColors& colors);
