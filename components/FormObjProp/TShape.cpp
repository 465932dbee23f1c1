#include "components/FormObjProp/TShape.h"

#include <QMouseEvent>
#include <QPainter>

#include "superform/UserActions.h"

TShape::TShape(QWidget* parent, const char* name)
    : QWidget(parent), FPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin), FBrush(Qt::white) {
    setObjectName(name);
}

void TShape::SetShape(TShapeType shape) {
    FShape = shape;
    update();
}

void TShape::SetPen(const QPen& pen) {
    FPen = pen;
    update();
}

void TShape::SetInverting(bool inverting) {
    FInverting = inverting;
    update();
}

void TShape::SetBrush(const QBrush& brush) {
    FBrush = brush;
    update();
}

/// The outline lies wholly inside the bounds, however wide the pen.
void TShape::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, FShape == Ellipse && !FInverting);
    if (FInverting) {
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    }
    painter.setPen(FPen.width() > 0 ? FPen : QPen(Qt::NoPen));
    painter.setBrush(FBrush);
    const qreal inset = FPen.widthF() / 2;
    const QRectF bounds = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (FShape == Ellipse) {
        painter.drawEllipse(bounds);
    } else {
        painter.drawRect(bounds);
    }
}

void TShape::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && OnPress) {
        RunUserAction([&] { OnPress(event->globalPosition().toPoint()); });
    }
    QWidget::mousePressEvent(event);
}

void TShape::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) && OnMove) {
        RunUserAction([&] { OnMove(event->globalPosition().toPoint()); });
    }
}

void TShape::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint screenPoint = event->globalPosition().toPoint();
    if (OnRelease) {
        RunUserAction([&] { OnRelease(screenPoint); });
    }
    if (OnClick && rect().contains(event->position().toPoint())) {
        RunUserAction(OnClick);
    }
}
