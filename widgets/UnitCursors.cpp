#include "widgets/UnitCursors.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>

#include "core/UnitResourceCenter/TResourceCenter.h"

namespace {

struct TCursorSource {
    std::string_view Resource;
    QPoint HotSpot;
    Qt::CursorShape Nearest;
};

constexpr TCursorSource Glass = {"GLASS", {9, 9}, Qt::CrossCursor};
constexpr TCursorSource Hand = {"HAND", {12, 12}, Qt::OpenHandCursor};

}  // namespace

QCursor ScreenCursor(TScreenCursor cursor) {
    const TCursorSource& source = cursor == TScreenCursor::Glass ? Glass : Hand;
    const QImage bitmap = MaskedBitmap(ResourceCenter().CreateBitmap(source.Resource));
    if (bitmap.isNull()) {
        return source.Nearest;
    }
    // The X server shows a cursor pixel for pixel, and takes its hot spot in the same pixels.
    const qreal scale = qGuiApp->devicePixelRatio();
    const QSize size = (bitmap.deviceIndependentSize() * scale).toSize();
    QPixmap picture = QPixmap::fromImage(bitmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    picture.setDevicePixelRatio(scale);
    const QPoint hotSpot = source.HotSpot * (QGuiApplication::platformName() == "xcb" ? scale : 1);
    return QCursor(picture, hotSpot.x(), hotSpot.y());
}
