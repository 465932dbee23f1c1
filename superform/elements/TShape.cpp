#include "superform/elements/TShape.h"

#include <QPainter>

void TShape::SetBrush(const QBrush& brush) {
    FBrush = brush;
    update();
}

void TShape::SetPen(const QPen& pen) {
    FPen = pen;
    update();
}

void TShape::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), FBrush);
    QPen pen = FPen;
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setRenderHint(QPainter::Antialiasing);  // on half coordinates, so whole pixels at any scale
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
