#include "platform/desktop/ole/TOleContainer.h"

#include <QPainter>

#include "core/UnitImageCenter/Pictures.h"
#include "core/UnitMetafile/Metafile.h"
#include "core/UnitUtils/Unicode.h"

TOleContainer::TOleContainer(QWidget* parent) : QFrame(parent) {
    setFrameStyle(StyledPanel | Sunken);
}

void TOleContainer::CreateObject(std::string_view progId) {
    if (!progId.empty()) {
        FProgId = ToQString(progId);
        SetObject({});
    }
}

void TOleContainer::LoadFromStream(std::string_view bytes) {
    const std::optional<QImage> picture = LoadBitmapFromStream(bytes);
    SetObject(picture ? *picture : DrawMetafile(bytes).value_or(QImage()));
}

QString TOleContainer::Label() const {
    return FHasObject && FPicture.isNull() ? ("OLE\n" + FProgId).trimmed() : QString();
}

void TOleContainer::SetObject(QImage picture) {
    FHasObject = true;
    FPicture = std::move(picture);
    setAccessibleName(Label());
    update();
}

void TOleContainer::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), FHasObject ? palette().alternateBase() : palette().base());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(contentsRect(), FPicture);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(contentsRect(), Qt::AlignCenter | Qt::TextWrapAnywhere, Label());
    drawFrame(&painter);
}
