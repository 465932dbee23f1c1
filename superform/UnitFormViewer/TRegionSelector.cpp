#include "superform/UnitFormViewer/TRegionSelector.h"

#include <QMouseEvent>

#include "superform/elements/TShape.h"

void TRegionSelector::SetActive(bool active) {
    if (active) {
        FSurface.setCursor(Qt::CrossCursor);
        FSurface.installEventFilter(this);
    } else {
        FSurface.unsetCursor();
        FSurface.removeEventFilter(this);
        delete FBand.data();
    }
}

bool TRegionSelector::eventFilter(QObject* /*surface*/, QEvent* event) {
    const auto point = [event] { return static_cast<QMouseEvent*>(event)->position().toPoint(); };
    switch (event->type()) {
    case QEvent::MouseButtonPress: return Begin(point());
    case QEvent::MouseMove: return Drag(point());
    case QEvent::MouseButtonRelease: return End(point());
    default: return false;
    }
}

/// A press on a control that has no use for it arrives here too.
bool TRegionSelector::Begin(QPoint point) {
    if (FBand || FSurface.childAt(point)) {
        return false;
    }
    FRegion.moveTopLeft(point);
    auto* band = new TShape(&FSurface);
    band->setObjectName("Band");
    band->SetBrush(Qt::NoBrush);
    band->SetPen(QPen(FSurface.palette().windowText(), 1, Qt::DashDotLine));
    band->setGeometry(QRect(point, QSize(0, 0)));
    band->show();
    FBand = band;
    return true;
}

bool TRegionSelector::Drag(QPoint point) {
    if (!FBand) {
        return false;
    }
    const QPoint size = point - FRegion.topLeft();
    FBand->setGeometry(QRect(FRegion.topLeft(), QSize(size.x(), size.y())).normalized());
    return true;
}

bool TRegionSelector::End(QPoint point) {
    if (!FBand) {
        return false;
    }
    FRegion.setSize({point.x() - FRegion.x(), point.y() - FRegion.y()});
    delete FBand.data();
    const std::function<void()> onSelected = FOnSelected;
    onSelected();
    return true;
}
