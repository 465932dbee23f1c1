// How a THolder looks, and how the mouse moves and resizes it.

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <qdrawutil.h>

#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitUtils/Unicode.h"
#include "superform/UnitFormViewer/TFormViewer.h"
#include "superform/UnitHolder/THolder.h"
#include "superform/UnitSuForm/TSuperForm.h"
#include "superform/UserActions.h"
#include "widgets/UnitCursors.h"
#include "widgets/UnitUtils/Colors.h"

namespace {

constexpr int Border = 2;
constexpr int ButtonSize = 18;
constexpr int MinimumWidth = 90;

/// By 16 in each component. The number is subtracted whole, so a component below that borrows from the next.
QColor Darkened(const QColor& color) {
    return ToQColor((ToColorNumber(color) - 0x101010) & 0xFFFFFF);
}

}  // namespace

void THolder::BuildTitleBar() {
    txtCaption->setObjectName("txtCaption");
    txtCaption->setFrame(false);
    cmdSend = NewSpeedButton(*this, "cmdSend", "SuperFormHolderSend", [this] { cmdSendClick(); });
    cmdMinimize = NewSpeedButton(*this, "cmdMinimize", "SuperFormHolderMin", [this] { cmdMinimizeClick(); });
    cmdTrash = NewSpeedButton(*this, "cmdTrash", "SuperFormHolderTrash", [this] { cmdTrashClick(); });
    for (QToolButton* button : {cmdSend, cmdMinimize, cmdTrash}) {
        button->setCursor(Qt::ArrowCursor);
    }
}

void THolder::SetLanguage(int language) {
    FLanguage = language;
    const TResourceStringTable texts = ResourceCenter().GetStringTable("SuperFormHolder", LanguageCode(language));
    txtCaption->setAccessibleName(ToQString(texts.Get("txtCaption")));
    SetHint(*cmdSend, texts.Get("cmdSend"));
    SetHint(*cmdMinimize, texts.Get("cmdMinimize"));
    SetHint(*cmdTrash, texts.Get("cmdTrash"));
    FSendFailedText = texts.Get("SendFailed");
}

int THolder::TitleHeight() const {
    return Border + txtCaption->sizeHint().height() + 2;
}

void THolder::Realign() {
    txtCaption->setGeometry(Border, Border, width() - 64, txtCaption->sizeHint().height());
    int left = width() - Border - ButtonSize;
    for (QToolButton* button : {cmdTrash, cmdMinimize, cmdSend}) {
        button->setGeometry(left, Border, ButtonSize, ButtonSize);
        left -= ButtonSize + 1;
    }
    if (FForm) {
        FForm->setGeometry(rect().adjusted(Border, TitleHeight(), -Border, -Border));
    }
}

void THolder::resizeEvent(QResizeEvent* /*event*/) {
    Realign();
}

void THolder::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() != QEvent::FontChange) {
        return;
    }
    Realign();
    if (WindowState() == TWindowState::Minimized) {
        resize(width(), TitleHeight());
    }
}

void THolder::TakeGuideColor() {
    if (const TFormViewer* guide = FForm->FindViewerByClass("Guide")) {
        const QColor color = guide->palette().color(QPalette::Window);
        QPalette colors = palette();
        colors.setColor(QPalette::Window, color);
        setPalette(colors);
        FTitleBrush = Darkened(color);
        FTitlePen = Darkened(*FTitleBrush);
        update();
    }
}

void THolder::paintEvent(QPaintEvent* /*event*/) {
    QPainter canvas(this);
    const QColor surface = palette().color(QPalette::Window);
    const QRect title(0, 0, width(), TitleHeight());
    canvas.fillRect(title, FTitlePen.value_or(surface.darker(120)));
    canvas.fillRect(title.adjusted(1, 1, -1, -1), FTitleBrush.value_or(surface.darker(110)));
    qDrawPlainRect(&canvas, rect(), Qt::darkGray);
    drawFrame(&canvas);
}

THitTest THolder::HitTest(const QPoint& point) const {
    if (WindowState() == TWindowState::Normal) {
        return HitTestFrame(size(), point, Border);
    }
    if (point.x() <= Border) {
        return THitTest::Left;
    }
    return point.x() >= width() - Border ? THitTest::Right : THitTest::Caption;
}

void THolder::ShowCursorFor(THitTest hit) {
    if (FReadOnly) {
        setCursor(Qt::ArrowCursor);
    } else {
        setCursor(hit == THitTest::Caption ? ScreenCursor(TScreenCursor::Hand) : SizeCursor(hit));
    }
}

void THolder::mousePressEvent(QMouseEvent* event) {
    if (!FReadOnly && event->button() == Qt::LeftButton) {
        const QSize minimum(MinimumWidth, TitleHeight() + Border);
        FDrag.emplace(*this, HitTest(event->pos()), event->globalPosition().toPoint(), minimum);
    }
}

void THolder::mouseMoveEvent(QMouseEvent* event) {
    if (FDrag) {
        FDrag->MoveTo(event->globalPosition().toPoint());
    } else {
        ShowCursorFor(HitTest(event->pos()));
    }
}

void THolder::mouseReleaseEvent(QMouseEvent* /*event*/) {
    if (const std::optional<TFrameDrag> drag = std::exchange(FDrag, std::nullopt); drag && drag->HasChangedBounds()) {
        StoreGeometry();
        Changed();
    }
}
