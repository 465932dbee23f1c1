#include <algorithm>
#include <cmath>

#include <QLocale>
#include <QPainter>

#include "platform/desktop/chart/Drawing.h"
#include "platform/desktop/chart/TValueScale.h"

namespace {

constexpr int LabelGap = 6;
constexpr int MaxLabelWidth = 110;
constexpr int LabelsMeasured = 200;

QString MarkText(double value) {
    return QLocale().toString(value, 'g', 12);
}

/// The positions of the values worth drawing: where several fall on one pixel, the least and the greatest.
std::vector<std::size_t> Thinned(const std::vector<double>& values, std::size_t perPixel) {
    std::vector<std::size_t> positions;
    for (std::size_t from = 0; from < values.size(); from += perPixel) {
        const auto first = values.begin() + from;
        const auto [least, greatest] = std::minmax_element(first, first + std::min(perPixel, values.size() - from));
        positions.push_back(std::min(least, greatest) - values.begin());
        if (least != greatest) {
            positions.push_back(std::max(least, greatest) - values.begin());
        }
    }
    return positions;
}

/// In the 3-D view the plot is a box that recedes to the upper right, and each series a ribbon in a slice of it.
class TPlot {
public:
    TPlot(QPainter& canvas, const QRect& area, const TChartContent& chart, const TChartColors& colors)
        : FCanvas(canvas),
          FChart(chart),
          FColors(colors),
          FLineHeight(canvas.fontMetrics().height()),
          FScale(chart, area.height() / (2 * FLineHeight + LabelGap)),
          FArea(area) {
        for (const TLineSeries& series : chart.Series) {
            FSlots = std::max(FSlots, series.Values.size());
        }
        const int depth = chart.View3D ? std::min(area.width(), area.height()) / 7 : 0;
        FDepth = QPoint(depth, -depth);
        FFront = QRectF(area).adjusted(WidestMark() + LabelGap + 0.5, depth + std::floor(FLineHeight / 2.0) + 0.5,
                                       -depth - 0.5, -FLineHeight - LabelGap / 2.0 - 0.5);
    }

    void Draw() {
        if (!FFront.isValid()) {
            return;
        }
        DrawWalls();
        DrawLeftAxis();
        DrawBottomAxis();
        for (std::size_t n = FChart.Series.size(); n-- > 0;) {
            DrawSeries(n);
        }
    }

private:
    int WidestMark() const {
        int widest = 0;
        for (const double mark : FScale.Marks()) {
            widest = std::max(widest, FCanvas.fontMetrics().horizontalAdvance(MarkText(mark)));
        }
        return widest;
    }

    double SlotWidth() const { return FFront.width() / static_cast<double>(FSlots); }
    double X(std::size_t slot) const { return FFront.left() + (static_cast<double>(slot) + 0.5) * SlotWidth(); }
    double Y(double value) const { return FFront.bottom() - std::round(FScale.ShareOf(value) * FFront.height()); }

    /// The surface that a line sweeps as it recedes.
    void DrawSheet(const QPointF& from, const QPointF& to, const QPointF& depth, const QColor& color) {
        FCanvas.setPen(QPen(color, 0.5));
        FCanvas.setBrush(color);
        FCanvas.drawConvexPolygon(QPolygonF({from, to, to + depth, from + depth}));
    }

    void DrawWalls() {
        if (FChart.View3D) {
            DrawSheet(FFront.bottomLeft(), FFront.topLeft(), FDepth, FColors.Wall());
            DrawSheet(FFront.bottomLeft(), FFront.bottomRight(), FDepth, FColors.Wall());
            FCanvas.setPen(FColors.Grid());
            FCanvas.setBrush(Qt::NoBrush);
            FCanvas.drawRect(FFront.translated(FDepth));
        }
    }

    void DrawLeftAxis() {
        for (const double mark : FScale.Marks()) {
            const QPointF start(FFront.left(), Y(mark));
            FCanvas.setPen(FColors.Grid());
            FCanvas.drawPolyline(QPolygonF({start, start + FDepth, QPointF(FFront.right(), start.y()) + FDepth}));
            FCanvas.setPen(FColors.Text());
            const QRectF box(FArea.left(), start.y() - FLineHeight, start.x() - FArea.left() - LabelGap,
                             2 * FLineHeight);
            FCanvas.drawText(box, Qt::AlignRight | Qt::AlignVCenter, MarkText(mark));
        }
        FCanvas.setPen(FColors.Axis());
        FCanvas.drawLine(FFront.topLeft(), FFront.bottomLeft());
    }

    /// Every how many slots a label finds room.
    std::size_t LabelStride() const {
        int widest = 0;
        for (std::size_t n = 0; n < FChart.Labels.size(); n += FChart.Labels.size() / LabelsMeasured + 1) {
            widest = std::max(widest, FCanvas.fontMetrics().horizontalAdvance(CaptionOf(FChart.Labels[n])));
        }
        return static_cast<std::size_t>(std::ceil((std::min(widest, MaxLabelWidth) + LabelGap) / SlotWidth()));
    }

    void DrawBottomAxis() {
        FCanvas.setPen(FColors.Axis());
        FCanvas.drawLine(FFront.bottomLeft(), FFront.bottomRight());
        const std::size_t stride = std::min(LabelStride(), FSlots);
        const int width = static_cast<int>(SlotWidth() * static_cast<double>(stride)) - LabelGap / 2;
        for (std::size_t n = (stride - 1) / 2; n < std::min(FSlots, FChart.Labels.size()); n += stride) {
            const QPointF foot(std::floor(X(n)) + 0.5, FFront.bottom());
            FCanvas.setPen(FColors.Axis());
            FCanvas.drawLine(foot, foot + QPointF(0, LabelGap / 2.0));
            FCanvas.setPen(FColors.Text());
            const QRect box(foot.toPoint() + QPoint(-width / 2, LabelGap / 2), QSize(width, FLineHeight));
            DrawCaption(FCanvas, box & FArea, Qt::AlignHCenter, FChart.Labels[n]);
        }
    }

    void DrawSegment(const QPointF& from, const QPointF& to, const QPointF& slice, const QColor& color) {
        if (FChart.View3D) {
            const bool showsUnderside = from.y() - to.y() > to.x() - from.x();
            DrawSheet(from, to, slice, showsUnderside ? color.darker(125) : color.lighter(120));
        }
        FCanvas.setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap));
        FCanvas.drawLine(from, to);
    }

    void DrawSeries(std::size_t position) {
        const TLineSeries& series = FChart.Series[position];
        const QColor color = FColors.Series(position);
        const QPointF slice = FDepth / static_cast<double>(FChart.Series.size());
        QPolygonF points;
        for (const std::size_t n : Thinned(series.Values, static_cast<std::size_t>(std::ceil(1 / SlotWidth())))) {
            points << QPointF(X(n), Y(series.Values[n])) + slice * static_cast<double>(position);
        }
        for (qsizetype n = 1; n < points.size(); ++n) {
            DrawSegment(points[n - 1], points[n], slice, color);
        }
        // A lone value makes no line, and would not be seen at all.
        if (series.Pointer || points.size() == 1) {
            for (const QPointF& point : points) {
                DrawPointer(FCanvas, point, series.Pointer.value_or(TSeriesPointer{TPointerStyle::SmallDot}), color);
            }
        }
    }

    QPainter& FCanvas;
    const TChartContent& FChart;
    const TChartColors& FColors;
    int FLineHeight;
    TValueScale FScale;
    QRect FArea;
    QRectF FFront;   ///< between the axes
    QPointF FDepth;  ///< from the front to the back wall
    std::size_t FSlots = 1;
};

}  // namespace

void DrawPlot(QPainter& canvas, const QRect& area, const TChartContent& chart, const TChartColors& colors) {
    TPlot(canvas, area, chart, colors).Draw();
}
