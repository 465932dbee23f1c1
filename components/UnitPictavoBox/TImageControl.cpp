#include "components/UnitPictavoBox/TImageControl.h"

#include <QPaintEvent>
#include <QPainter>

void TImageControl::paintEvent(QPaintEvent* event) {
    if (FPicture.isNull() || width() <= 0 || height() <= 0) {
        return;
    }
    const QRectF exposed = event->rect();
    const double scaleX = static_cast<double>(FPicture.width()) / width();
    const double scaleY = static_cast<double>(FPicture.height()) / height();
    const QRectF source(exposed.x() * scaleX, exposed.y() * scaleY, exposed.width() * scaleX,
                        exposed.height() * scaleY);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scaleX > 1 || scaleY > 1);
    painter.drawImage(exposed, FPicture, source);
}

void TSelectionShape::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
