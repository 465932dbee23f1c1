#include "components/UnitComponent/TCommandButton.h"

#include <QPainter>

#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitUtils/Unicode.h"
#include "superform/UserActions.h"

TCommandButton::TCommandButton(QWidget* parent, std::string_view table, std::string_view command)
    : QAbstractButton(parent), FCommand(command) {
    const std::string stem = std::string(table) + "Cmd" + FCommand;
    FUp = ResourceCenter().CreateBitmap(stem + "Up");
    FDown = ResourceCenter().CreateBitmap(stem + "Down");
    setObjectName(ToQString("cmd" + FCommand));
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (OnCommand) {
            RunUserAction(OnCommand);
        }
    });
}

void TCommandButton::SetHint(std::string_view hint) {
    ::SetHint(*this, hint);
}

QSize TCommandButton::sizeHint() const {
    return FUp.isNull() ? QSize(24, 24) : FUp.deviceIndependentSize().toSize();
}

void TCommandButton::paintEvent(QPaintEvent* /*event*/) {
    const QImage& picture = isDown() && !FDown.isNull() ? FDown : FUp;
    if (picture.isNull()) {
        return;
    }
    QPainter painter(this);
    if (!isEnabled()) {
        painter.setOpacity(0.4);
    }
    painter.drawImage(QRectF(QPointF(), picture.deviceIndependentSize()), picture);
}
