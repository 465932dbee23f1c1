// The first frame of each animation is a whole picture, since it is all that shows while the program cannot repaint.

#include "platform/desktop/animation/Animations.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QPainter>
#include <QPainterPath>

namespace {

// The colours of the suite's pictures (resources/README.md).
constexpr QColor Slate(0x3F, 0x5B, 0x7A);
constexpr QColor Faint(0xA9, 0xBA, 0xCD);
constexpr QColor Light(0xE4, 0xEC, 0xF4);
constexpr QColor Paper(0xFF, 0xFF, 0xFF);
constexpr QColor Accent(0xE0, 0xA0, 0x30);

constexpr double FullTurn = 2 * std::numbers::pi;

void Use(QPainter& painter, const QColor& line, const QBrush& fill = Qt::NoBrush, double width = 1) {
    painter.setPen(QPen(line, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(fill);
}

/// Rises smoothly from 0 to 1 while the phase goes from one mark to the other.
double Ramp(double phase, double from, double to) {
    const double part = std::clamp((phase - from) / (to - from), 0.0, 1.0);
    return part * part * (3 - 2 * part);
}

QPointF OnCircle(QPointF centre, double radius, double turns) {
    return centre + radius * QPointF(std::sin(FullTurn * turns), -std::cos(FullTurn * turns));
}

void PaintSheet(QPainter& painter, const QRectF& sheet, int textLines) {
    Use(painter, Slate, Paper);
    painter.drawRoundedRect(sheet, 1, 1);
    Use(painter, Faint);
    for (int line = 1; line <= textLines; ++line) {
        const double y = sheet.top() + 3 * line + 1;
        painter.drawLine(QLineF(sheet.left() + 3, y, sheet.right() - (line == textLines ? 7 : 3), y));
    }
}

QPointF OnSignature(double part) {
    const double angle = 2.5 * FullTurn * part;
    return {4.5 + 9 * part - 0.8 * std::sin(angle), 17.5 + (2.2 - 1.4 * part) * std::cos(angle)};
}

void PaintPen(QPainter& painter, QPointF tip) {
    painter.translate(tip);
    painter.rotate(35);
    Use(painter, Slate, Accent);
    painter.drawRoundedRect(QRectF(-1.7, -13.5, 3.4, 9.5), 0.8, 0.8);
    Use(painter, Slate, Paper);
    painter.drawPolygon(QPolygonF({{-1.7, -4}, {1.7, -4}, {0, 0}}));
}

/// A pen lifts from a signature, which fades, and writes it again.
void PaintSigning(QPainter& painter, double phase) {
    constexpr double Writing = 0.25;
    PaintSheet(painter, QRectF(1.5, 1.5, 16, 21), 3);

    const double written = phase < Writing ? 1 : std::min(1.0, (phase - Writing) / 0.65);
    const double returned = phase < Writing ? Ramp(phase, 0, Writing) : 0;
    QPainterPath ink(OnSignature(0));
    for (int step = 1; step <= 60; ++step) {
        ink.lineTo(OnSignature(written * step / 60));
    }
    Use(painter, Slate, Qt::NoBrush, 1.1);
    painter.setOpacity(1 - returned);
    painter.drawPath(ink);
    painter.setOpacity(1);

    const QPointF lift(0, -3 * std::sin(std::numbers::pi * returned));
    PaintPen(painter, OnSignature(written) * (1 - returned) + OnSignature(0) * returned + lift);
}

/// A magnifier circles over a certificate.
void PaintCertificateSearch(QPainter& painter, double phase) {
    PaintSheet(painter, QRectF(0.5, 2.5, 21, 15), 2);
    Use(painter, Slate, Light);
    painter.drawPolygon(QPolygonF({{3.5, 16}, {7.5, 16}, {7.5, 22}, {5.5, 20.3}, {3.5, 22}}));
    Use(painter, Slate, Accent);
    painter.drawEllipse(QPointF(5.5, 15), 3, 3);

    const QPointF lens = OnCircle({13.5, 10.5}, 2.5, phase + 0.375);
    Use(painter, Slate, Qt::NoBrush, 2.2);
    painter.drawLine(lens + QPointF(3.7, 3.7), lens + QPointF(6.3, 6.3));
    Use(painter, Slate, QColor(0xD2, 0xE4, 0xF6, 190), 1.3);
    painter.drawEllipse(lens, 4.5, 4.5);
}

/// A clock whose hand sweeps the dial.
void PaintClock(QPainter& painter, double phase) {
    constexpr QPointF Centre(12, 12);
    Use(painter, Slate, Paper, 1.5);
    painter.drawEllipse(Centre, 10.25, 10.25);
    Use(painter, Faint);
    for (int hour = 0; hour < 12; ++hour) {
        painter.drawLine(OnCircle(Centre, hour % 3 == 0 ? 7 : 8, hour / 12.0), OnCircle(Centre, 8.3, hour / 12.0));
    }
    Use(painter, Slate, Qt::NoBrush, 1.6);
    painter.drawPolyline(QPolygonF({OnCircle(Centre, 4.3, 10 / 12.0), Centre, OnCircle(Centre, 6.3, 2 / 12.0)}));
    Use(painter, Accent, Accent, 1.3);
    painter.drawLine(Centre, OnCircle(Centre, 7.8, phase + 0.5));
    painter.drawEllipse(Centre, 0.9, 0.9);
}

/// A rubber stamp comes down on a sheet and leaves its mark.
void PaintStamping(QPainter& painter, double phase) {
    Use(painter, Slate, Paper);
    painter.drawPolygon(QPolygonF({{3.5, 16.5}, {20.5, 16.5}, {23, 22.5}, {1, 22.5}}));
    Use(painter, Accent, Accent);
    painter.setOpacity(phase < 0.5 ? 1 - Ramp(phase, 0.1, 0.3) : 1);
    painter.drawEllipse(QPointF(12, 19.5), 4.5, 1.1);
    painter.setOpacity(1);

    painter.translate(0, 7 * (Ramp(phase, 0.25, 0.45) - Ramp(phase, 0.6, 0.95)));
    Use(painter, Slate, Light);
    painter.drawPolygon(QPolygonF({{11, 5}, {13, 5}, {14, 9.5}, {10, 9.5}}));
    painter.drawRoundedRect(QRectF(5.5, 9.5, 13, 3), 1, 1);
    painter.drawLine(QLineF(6.5, 13.5, 17.5, 13.5));
    Use(painter, Slate, Accent);
    painter.drawEllipse(QPointF(12, 3.5), 3, 3);
}

/// Two arrows chase each other.
void PaintUpdating(QPainter& painter, double phase) {
    painter.translate(12, 12);
    painter.rotate(360 * phase);
    for (const QColor& colour : {Slate, Accent}) {
        Use(painter, colour, Qt::NoBrush, 2.4);
        painter.drawArc(QRectF(-8, -8, 16, 16), 45 * 16, 115 * 16);
        Use(painter, colour, colour);
        painter.drawPolygon(QPolygonF({OnCircle({}, 4.8, 0.12), OnCircle({}, 11, 0.12), OnCircle({}, 8.6, 0.21)}));
        painter.rotate(180);
    }
}

struct TAnimation {
    std::string_view Name;
    void (*Paint)(QPainter& painter, double phase);
};

constexpr TAnimation Animations[] = {
    {"AVISIGN", PaintSigning},     {"AVICERT", PaintCertificateSearch}, {"AVITSTAMP", PaintClock},
    {"AVITSTAMP2", PaintStamping}, {"AVIUPD", PaintUpdating},
};

}  // namespace

void PaintAnimation(QPainter& painter, std::string_view name, double phase) {
    const auto* animation = std::ranges::find(Animations, name, &TAnimation::Name);
    if (animation != std::end(Animations)) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        animation->Paint(painter, phase);
        painter.restore();
    }
}
