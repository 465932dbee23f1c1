#include "platform/desktop/button/TEverButton.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QLinearGradient Shading(const QColor& face, int height, bool isDown) {
    QLinearGradient shading(0, 0, 0, height);
    shading.setColorAt(isDown ? 1 : 0, face.lighter(112));
    shading.setColorAt(isDown ? 0 : 1, face.darker(112));
    return shading;
}

}  // namespace

TEverButton::TEverButton(QWidget* parent) : QPushButton(parent) {
    setAttribute(Qt::WA_Hover);
}

void TEverButton::SetColor(const QColor& color) {
    FColor = color;
    update();
}

void TEverButton::paintEvent(QPaintEvent* /*event*/) {
    const QColor face = Face();
    const QColor ink = qGray(face.rgb()) < 128 ? Qt::white : Qt::black;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1 : 0.5);
    painter.fillPath(Outline(0.5), Shading(face, height(), isDown()));
    painter.strokePath(Outline(0.5), face.darker(160));
    if (hasFocus()) {
        painter.strokePath(Outline(3.5), QPen(ink, 1, Qt::DotLine));
    }
    painter.setPen(ink);
    painter.drawText(rect().translated(0, isDown() ? 1 : 0), Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

bool TEverButton::hitButton(const QPoint& point) const {
    return Outline(0).contains(point);
}

QPainterPath TEverButton::Outline(double inset) const {
    const QRectF bounds = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const double radius = std::min(bounds.width(), bounds.height()) / 2;
    QPainterPath outline;
    outline.addRoundedRect(bounds, radius, radius);
    return outline;
}

QColor TEverButton::Face() const {
    const QColor color = FColor.isValid() ? FColor : palette().color(QPalette::Button);
    return isEnabled() && underMouse() ? color.lighter(106) : color;
}
