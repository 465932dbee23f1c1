#include "components/UnitThumb/TThumbItem.h"

#include <utility>

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <qdrawutil.h>

#include "components/UnitThumb/TThumbList.h"
#include "core/UnitUtils/Unicode.h"
#include "core/UnitXmlDoc/TXmlDoc.h"

TThumbItem::TThumbItem(TThumbList& list, QWidget* parent, TXmlDoc& entry, int tag)
    : QWidget(parent), FList(list), FEntry(entry), FTag(tag) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(CellSize, CellSize);
    setAccessibleName(ToQString(entry.PeekAttributeText("Hint")));
    entry.SetData(this);
}

void TThumbItem::SetBitmap(std::optional<QImage> bitmap) {
    FBitmap = std::move(bitmap);
    update();
}

void TThumbItem::SetSelected(bool selected) {
    if (selected != FSelected) {
        FSelected = selected;
        update();
    }
}

/// The hint is read when it is shown, since the pager and the folder may change it after the item is made.
bool TThumbItem::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const QString hint = ToQString(FEntry.PeekAttributeText("Hint"));
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), hint.toHtmlEscaped(), this);
        return true;
    }
    return QWidget::event(event);
}

void TThumbItem::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (FSelected) {
        qDrawShadePanel(&painter, rect(), palette(), false, 2);
    }
    if (FBitmap) {
        const QSize size = FBitmap->deviceIndependentSize().toSize();
        painter.drawImage(
            QRect(QPoint((MaxThumbSize - size.width()) / 2 + 3, (MaxThumbSize - size.height()) / 2 + 3), size),
            *FBitmap);
    }
}

void TThumbItem::mousePressEvent(QMouseEvent* event) {
    FEndsDoubleClick = false;
    FList.NoteMousePress(event->modifiers());
}

/// The release that ends a double click is no click of its own.
void TThumbItem::mouseReleaseEvent(QMouseEvent* event) {
    if (std::exchange(FEndsDoubleClick, false)) {
        return;
    }
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        FList.ItemClicked(*this, false);
    }
}

void TThumbItem::mouseDoubleClickEvent(QMouseEvent* event) {
    FList.NoteMousePress(event->modifiers());
    if (event->button() == Qt::LeftButton) {
        FEndsDoubleClick = true;
        FList.ItemClicked(*this, true);
    }
}
