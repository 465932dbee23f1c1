// What a drag over a picture box's picture does: scroll, zoom, select a part to crop, or draw an object.

#include <algorithm>

#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "components/UnitPictavoBox/MulDiv.h"
#include "components/UnitPictavoBox/TImageControl.h"
#include "components/UnitPictavoBox/TPictavoBox.h"
#include "superform/UserActions.h"
#include "widgets/UnitCursors.h"

namespace {

constexpr int MinZoomOutLevel = 15;
constexpr int MaxZoomInLevel = 995;
constexpr int LowestHandZoom = 10;
constexpr int HighestHandZoom = 1000;
constexpr int FirstHandZoomStep = 25;
constexpr int HandZoomStepGrowth = 5;

/// The button of each mode that has one.
constexpr std::pair<TMouseMode, const char*> ModeButtons[] = {
    {TMouseMode::Crop, "cmdCrop"},
    {TMouseMode::CropFixed, "cmdCropFixed"},
    {TMouseMode::HandZoom, "cmdHandZoom"},
    {TMouseMode::HandScroll, "cmdHandScroll"},
};

bool IsEnterKey(const QEvent& event) {
    const int key = dynamic_cast<const QKeyEvent&>(event).key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

int Scaled(int length, int numerator, int denominator) {
    return denominator == 0 ? 0 : static_cast<int>(MulDiv(length, numerator, denominator));
}

}  // namespace

bool TPictavoBox::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove: ShowToolBarOnMove(); break;
    case QEvent::Resize:
        if (watched == pnlScrollBox) {
            TakeFixedCropSize();
        }
        break;
    case QEvent::KeyPress:
        if (IsEnterKey(*event) && watched == cboZoom->lineEdit()) {
            RunUserAction([this] { ZoomComboKeyPress(); });
            return true;
        }
        break;
    default: break;
    }
    return watched == imgImage ? HandleImageMouse(event) : QFrame::eventFilter(watched, event);
}

bool TPictavoBox::HandleImageMouse(QEvent* event) {
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse || (mouse->button() != Qt::LeftButton && !(mouse->buttons() & Qt::LeftButton))) {
        return false;
    }
    const QPoint point = mouse->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: PressOnImage(point, mouse->modifiers()); return true;
    case QEvent::MouseMove: MoveOnImage(point); return true;
    case QEvent::MouseButtonRelease: ReleaseOnImage(point, mouse->globalPosition().toPoint()); return true;
    default: return false;
    }
}

void TPictavoBox::PressOnImage(QPoint point, Qt::KeyboardModifiers modifiers) {
    FMoved = false;
    FAnchor = point;
    switch (FMouseMode) {
    case TMouseMode::HandZoom: HandZoom(point, modifiers.testFlag(Qt::ControlModifier)); break;
    case TMouseMode::HandScroll: FDragging = true; break;
    case TMouseMode::Crop:
    case TMouseMode::CropFixed: FDragging = FShowMenu; break;
    default: break;
    }
}

void TPictavoBox::MoveOnImage(QPoint point) {
    FMoved = FMoved || point != FAnchor;
    if (!FDragging) {
        return;
    }
    if (FMouseMode == TMouseMode::HandScroll) {
        HandScroll(point);
    } else {
        Select(point);
    }
}

void TPictavoBox::ReleaseOnImage(QPoint point, QPoint globalPoint) {
    const bool wasSelecting = FDragging && FMouseMode != TMouseMode::HandScroll;
    FDragging = false;
    FMoved = FMoved || point != FAnchor;
    if (wasSelecting && shpCropper->isVisible()) {
        if (FDrawing) {
            const QPointer<TPictavoBox> self(this);
            if (OnObjectDrawn) {
                OnObjectDrawn(shpCropper->geometry());
            }
            if (self) {
                shpCropper->hide();
            }
        } else {
            FCropMenu->popup(globalPoint);  // the selection stays in view until the menu closes
        }
        return;
    }
    if (!FMoved && OnClick) {
        OnClick();
    }
}

/// Each click in one direction takes a larger step than the last; the view keeps the clicked point in its middle.
void TPictavoBox::HandZoom(QPoint point, bool zoomOut) {
    const QPointer<TPictavoBox> self(this);
    const QSize before = imgImage->size();
    if (zoomOut) {
        if (FZoom < MinZoomOutLevel) {
            return;
        }
        FZoomStep = std::min(FZoomStep - HandZoomStepGrowth, -FirstHandZoomStep);
        FZoomStep = std::max(FZoomStep, LowestHandZoom - FZoom);
    } else {
        if (FZoom > MaxZoomInLevel) {
            return;
        }
        FZoomStep = std::max(FZoomStep + HandZoomStepGrowth, FirstHandZoomStep);
        FZoomStep = std::min(FZoomStep, HighestHandZoom - FZoom);
    }
    ApplyZoom(FZoom + FZoomStep);
    if (!self) {
        return;
    }
    const QSize after = imgImage->size();
    const QSize view = pnlScrollBox->viewport()->size();
    pnlScrollBox->horizontalScrollBar()->setValue(Scaled(point.x(), after.width(), before.width()) - view.width() / 2);
    pnlScrollBox->verticalScrollBar()->setValue(Scaled(point.y(), after.height(), before.height()) - view.height() / 2);
}

/// The point that was grabbed stays under the mouse.
void TPictavoBox::HandScroll(QPoint point) {
    ScrollBy(FAnchor.x() - point.x(), FAnchor.y() - point.y());
}

void TPictavoBox::ScrollBy(int dx, int dy) {
    QScrollBar* horizontal = pnlScrollBox->horizontalScrollBar();
    QScrollBar* vertical = pnlScrollBox->verticalScrollBar();
    horizontal->setValue(horizontal->value() + dx);
    vertical->setValue(vertical->value() + dy);
}

void TPictavoBox::Select(QPoint point) {
    const QSize image = imgImage->size();
    QRect selection;
    if (FMouseMode == TMouseMode::CropFixed && !FDrawing) {
        const int x = std::clamp(point.x(), 0, std::max(0, image.width() - FFixedCropSize.width()));
        const int y = std::clamp(point.y(), 0, std::max(0, image.height() - FFixedCropSize.height()));
        selection = QRect(x, y, std::min(FFixedCropSize.width(), image.width()),
                          std::min(FFixedCropSize.height(), image.height()));
    } else {
        const int x = std::clamp(point.x(), 0, image.width());
        const int y = std::clamp(point.y(), 0, image.height());
        selection = QRect(std::min(x, FAnchor.x()), std::min(y, FAnchor.y()), std::abs(x - FAnchor.x()),
                          std::abs(y - FAnchor.y()));
    }
    if (selection.width() < 1 || selection.height() < 1) {
        shpCropper->hide();
        return;
    }
    shpCropper->setGeometry(selection);
    shpCropper->show();
    shpCropper->raise();
}

/// Mode 1 draws objects while the box has somebody to hand them to, and then selects as mode 2 does.
void TPictavoBox::SetMouseMode(int mode) {
    auto wanted = static_cast<TMouseMode>(mode);
    if (wanted == TMouseMode::Drawing) {
        if (OnObjectDrawn) {
            if (!FDrawing) {
                FModeBeforeDrawing = FMouseMode;
            }
            FDrawing = true;
            wanted = TMouseMode::Crop;
        } else {
            FDrawing = false;
            wanted = FModeBeforeDrawing;
        }
    } else {
        FDrawing = false;
    }
    FMouseModeButtons->setExclusive(false);
    for (const auto& [buttonMode, name] : ModeButtons) {
        if (QToolButton* button = Button(name)) {
            button->setChecked(buttonMode == wanted);
        }
    }
    FMouseModeButtons->setExclusive(true);
    FZoomStep = 0;
    FMouseMode = wanted;
    UpdateMouseCursor();
}

void TPictavoBox::UpdateMouseCursor() {
    switch (FMouseMode) {
    case TMouseMode::Crop:
    case TMouseMode::CropFixed: imgImage->setCursor(Qt::CrossCursor); break;
    case TMouseMode::HandZoom: imgImage->setCursor(ScreenCursor(TScreenCursor::Glass)); break;
    case TMouseMode::HandScroll: imgImage->setCursor(ScreenCursor(TScreenCursor::Hand)); break;
    default: imgImage->unsetCursor();
    }
}
