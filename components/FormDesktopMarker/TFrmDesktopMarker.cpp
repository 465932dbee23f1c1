#include "components/FormDesktopMarker/TFrmDesktopMarker.h"

#include <cstdlib>

#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

#include "components/FormObjProp/TShape.h"

TFrmDesktopMarker::TFrmDesktopMarker(QWidget* owner, const QString& caption, QImage desktop)
    : QDialog(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), FDesktop(std::move(desktop)) {
    setObjectName("FrmDesktopMarker");
    setWindowTitle(caption);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    auto* picture = new QLabel(this);
    picture->setObjectName("imgDesktop");
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture->setScaledContents(true);
    picture->setPixmap(QPixmap::fromImage(FDesktop));
    imgDesktop = picture;
    shpMarker = new TShape(this, "shpMarker");
    shpMarker->SetPen(QPen(Qt::white, 1, Qt::DotLine));
    shpMarker->SetInverting(true);
    shpMarker->SetBrush(Qt::NoBrush);
    shpMarker->setAttribute(Qt::WA_TransparentForMouseEvents);
    shpMarker->hide();
    if (const QScreen* desktopScreen = screen()) {
        setGeometry(desktopScreen->geometry());
    }
}

void TFrmDesktopMarker::resizeEvent(QResizeEvent* /*event*/) {
    imgDesktop->setGeometry(rect());
}

QRect TFrmDesktopMarker::Between(QPoint screenPoint) const {
    const QPoint topLeft(std::min(FStart.x(), screenPoint.x()), std::min(FStart.y(), screenPoint.y()));
    return {topLeft, QSize(std::abs(screenPoint.x() - FStart.x()), std::abs(screenPoint.y() - FStart.y()))};
}

void TFrmDesktopMarker::mousePressEvent(QMouseEvent* event) {
    FStart = event->globalPosition().toPoint();
    FDragging = true;
}

void TFrmDesktopMarker::mouseMoveEvent(QMouseEvent* event) {
    if (!FDragging) {
        return;
    }
    const QRect marked = Between(event->globalPosition().toPoint());
    shpMarker->setGeometry(QRect(mapFromGlobal(marked.topLeft()), marked.size()));
    shpMarker->show();
}

void TFrmDesktopMarker::mouseReleaseEvent(QMouseEvent* event) {
    if (!FDragging) {
        return;
    }
    FDragging = false;
    FMarked = Between(event->globalPosition().toPoint());
    accept();
}
