#include "platform/desktop/chart/Drawing.h"

#include <algorithm>
#include <array>

#include <QPainter>
#include <QPainterPath>

#include "core/UnitUtils/Unicode.h"

namespace {

constexpr int MaxCaptionLength = 300;
constexpr int MaxPointerSize = 100;

constexpr std::array<QRgb, 9> SeriesColors{0x2F6DB5, 0xD98A12, 0x2E8B57, 0xC0392B, 0x7D55B0,
                                           0x14909C, 0x8C5A3C, 0xC9518F, 0x66727F};

QPainterPath Outline(std::initializer_list<QPointF> corners) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(corners)));
    path.closeSubpath();
    return path;
}

/// Lines from each of these points through the middle to the opposite one.
QPainterPath Strokes(std::initializer_list<QPointF> ends) {
    QPainterPath path;
    for (const QPointF& end : ends) {
        path.moveTo(end);
        path.lineTo(-end);
    }
    return path;
}

QPainterPath Disc(double radius) {
    QPainterPath path;
    path.addEllipse(QPointF(), radius, radius);
    return path;
}

QPainterPath PointerShape(TPointerStyle style, double r) {
    switch (style) {
    case TPointerStyle::Rectangle: return Outline({{-r, -r}, {r, -r}, {r, r}, {-r, r}});
    case TPointerStyle::Circle: return Disc(r);
    case TPointerStyle::Triangle: return Outline({{0, -r}, {r, r}, {-r, r}});
    case TPointerStyle::DownTriangle: return Outline({{0, r}, {r, -r}, {-r, -r}});
    case TPointerStyle::Cross: return Strokes({{r, 0}, {0, r}});
    case TPointerStyle::DiagCross: return Strokes({{r, r}, {r, -r}});
    case TPointerStyle::Star: return Strokes({{r, 0}, {0, r}, {r, r}, {r, -r}});
    case TPointerStyle::Diamond: return Outline({{0, -r}, {r, 0}, {0, r}, {-r, 0}});
    case TPointerStyle::SmallDot: break;
    }
    return Disc(1.5);
}

}  // namespace

bool TChartColors::IsDark() const {
    return qGray(FBackground.rgb()) < 128;
}

QColor TChartColors::Text() const {
    return IsDark() ? 0xF0F0F0 : 0x202020;
}

QColor TChartColors::Series(std::size_t position) const {
    return QColor(SeriesColors[position % SeriesColors.size()]).lighter(IsDark() ? 135 : 100);
}

/// The background with that share of the text's colour in it.
QColor TChartColors::Tint(float share) const {
    const auto mix = [share](float background, float text) { return background + (text - background) * share; };
    const QColor text = Text();
    return QColor::fromRgbF(mix(FBackground.redF(), text.redF()), mix(FBackground.greenF(), text.greenF()),
                            mix(FBackground.blueF(), text.blueF()));
}

QString CaptionOf(std::string_view text) {
    return ToQString(text).left(MaxCaptionLength).simplified();
}

void DrawCaption(QPainter& canvas, const QRect& box, Qt::Alignment alignment, std::string_view text) {
    const QString shown = canvas.fontMetrics().elidedText(CaptionOf(text), Qt::ElideRight, box.width());
    canvas.drawText(box, static_cast<int>(alignment), shown);
}

void DrawPointer(QPainter& canvas, const QPointF& middle, const TSeriesPointer& pointer, const QColor& color) {
    const QPainterPath shape = PointerShape(pointer.Style, std::clamp(pointer.Size, 1, MaxPointerSize));
    canvas.setPen(QPen(color.darker(125), 1.25));
    canvas.setBrush(color);
    canvas.drawPath(shape.translated(middle));
}
