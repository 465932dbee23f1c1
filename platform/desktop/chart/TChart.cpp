#include "platform/desktop/chart/TChart.h"

#include <QPainter>

#include "core/PictureLimits.h"
#include "platform/desktop/chart/Drawing.h"

namespace {

constexpr int Margin = 8;

/// Answers the area that is left below it.
QRect DrawTitle(QPainter& canvas, const QRect& area, const std::string& title, const TChartColors& colors) {
    if (title.empty()) {
        return area;
    }
    canvas.save();
    QFont font = canvas.font();
    font.setBold(true);
    canvas.setFont(font);
    canvas.setPen(colors.Text());
    const QRect line(area.topLeft(), QSize(area.width(), canvas.fontMetrics().height()));
    DrawCaption(canvas, line, Qt::AlignCenter, title);
    canvas.restore();
    return area.adjusted(0, line.height() + Margin / 2, 0, 0);
}

}  // namespace

TChart::TChart(QWidget* parent) : QFrame(parent) {}

void TChart::SetContent(TChartContent content) {
    FContent = std::move(content);
    setAccessibleName(CaptionOf(FContent.Title));
    update();
}

void TChart::SetView3D(bool view3D) {
    FContent.View3D = view3D;
    update();
}

QImage TChart::ToBitmap() const {
    QImage bitmap = IsAcceptablePictureSize(width(), height()) ? QImage(size(), QImage::Format_RGB32) : QImage();
    if (!bitmap.isNull()) {
        QPainter canvas(&bitmap);
        canvas.setFont(QFont(font(), this));
        Draw(canvas, bitmap.rect());
    }
    return bitmap;
}

void TChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter canvas(this);
    drawFrame(&canvas);
    Draw(canvas, contentsRect());
}

void TChart::Draw(QPainter& canvas, const QRect& bounds) const {
    const TChartColors colors(palette().color(QPalette::Window));
    canvas.setClipRect(bounds);
    canvas.fillRect(bounds, colors.Background());
    canvas.setRenderHint(QPainter::Antialiasing);

    QRect area = bounds.adjusted(Margin, Margin, -Margin, -Margin);
    area = DrawTitle(canvas, area, FContent.Title, colors);
    area = DrawLegend(canvas, area, FContent, colors);
    DrawPlot(canvas, area, FContent, colors);
}
