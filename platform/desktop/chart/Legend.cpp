#include <algorithm>

#include <QPainter>
#include <QStyle>

#include "platform/desktop/chart/Drawing.h"

namespace {

constexpr int Padding = 4;
constexpr int Gap = 8;
constexpr int SampleWidth = 26;
constexpr int MaxSamplePointer = 4;

/// The entries stand in a table of equal cells. Those that find no room are left out.
struct TLegendTable {
    QSize Cell;
    int Columns = 1;
    int Rows = 1;

    QSize Size() const { return {Columns * Cell.width() + 2 * Padding, Rows * Cell.height() + 2 * Padding}; }
};

bool StandsUpright(TLegendAlignment alignment) {
    return alignment == TLegendAlignment::Left || alignment == TLegendAlignment::Right;
}

/// Leaves at least half of the area to the plot.
TLegendTable PlanTable(const QFontMetrics& metrics, const QRect& area, const TChartContent& chart) {
    int widest = 0;
    for (const TLineSeries& series : chart.Series) {
        widest = std::max(widest, metrics.horizontalAdvance(CaptionOf(series.Title)));
    }
    const bool upright = StandsUpright(chart.Legend.Alignment);
    const QSize room((upright ? area.width() / 2 : area.width()) - 2 * Padding,
                     (upright ? area.height() : area.height() / 2) - 2 * Padding);
    const QSize cell(std::max(1, std::min(SampleWidth + widest + Gap, room.width())), metrics.height() + 1);
    const int count = static_cast<int>(chart.Series.size());
    const int columns = upright ? 1 : std::clamp(room.width() / cell.width(), 1, count);
    return {cell, columns, std::clamp(room.height() / cell.height(), 1, (count + columns - 1) / columns)};
}

/// Cuts the legend's box from the area.
QRect TakeBox(QRect& area, const QSize& size, TLegendAlignment alignment) {
    const auto boxAt = [&](Qt::Alignment edge) { return QStyle::alignedRect(Qt::LeftToRight, edge, size, area); };
    QRect box;
    switch (alignment) {
    case TLegendAlignment::Left:
        box = boxAt(Qt::AlignLeft | Qt::AlignTop);
        area.setLeft(box.right() + Gap);
        break;
    case TLegendAlignment::Right:
        box = boxAt(Qt::AlignRight | Qt::AlignTop);
        area.setRight(box.left() - Gap);
        break;
    case TLegendAlignment::Top:
        box = boxAt(Qt::AlignHCenter | Qt::AlignTop);
        area.setTop(box.bottom() + Gap);
        break;
    case TLegendAlignment::Bottom:
        box = boxAt(Qt::AlignHCenter | Qt::AlignBottom);
        area.setBottom(box.top() - Gap);
        break;
    }
    return box;
}

void DrawBox(QPainter& canvas, const QRect& box, int shadowSize, const TChartColors& colors) {
    canvas.fillRect(box.translated(shadowSize, shadowSize), colors.Axis());
    canvas.fillRect(box, colors.Grid());
    canvas.fillRect(box.adjusted(1, 1, -1, -1), colors.Background());
}

void DrawSample(QPainter& canvas, const QRect& cell, const TLineSeries& series, const QColor& color) {
    const QPointF middle(cell.left() + SampleWidth / 2.0 - 1.5, cell.center().y() + 0.5);
    canvas.setPen(QPen(color, 1.5));
    canvas.drawLine(middle - QPointF(9, 0), middle + QPointF(9, 0));
    if (series.Pointer) {
        DrawPointer(canvas, middle, {series.Pointer->Style, std::min(series.Pointer->Size, MaxSamplePointer)}, color);
    }
}

}  // namespace

QRect DrawLegend(QPainter& canvas, const QRect& area, const TChartContent& chart, const TChartColors& colors) {
    if (!chart.Legend.Visible || chart.Series.empty()) {
        return area;
    }
    const TLegendTable table = PlanTable(canvas.fontMetrics(), area, chart);
    QRect rest = area;
    const QRect box = TakeBox(rest, table.Size(), chart.Legend.Alignment);
    DrawBox(canvas, box, chart.Legend.ShadowSize, colors);

    for (int n = 0; n < std::min(static_cast<int>(chart.Series.size()), table.Columns * table.Rows); ++n) {
        const QPoint offset(n % table.Columns * table.Cell.width(), n / table.Columns * table.Cell.height());
        const QRect cell(box.topLeft() + QPoint(Padding, Padding) + offset, table.Cell);
        DrawSample(canvas, cell, chart.Series[n], colors.Series(n));
        canvas.setPen(colors.Text());
        DrawCaption(canvas, cell.adjusted(SampleWidth, 0, 0, 0), Qt::AlignVCenter, chart.Series[n].Title);
    }
    return rest;
}
