#include "components/FormDesktopCaptureBorder/TFrmDeskCapBorder.h"

#include <array>

#include "components/FormObjProp/TShape.h"

namespace {

constexpr QRgb Background = 0xB0C0D0;
constexpr int GripSize = 20;

struct TStripGrips {
    int First;
    int Second;
};

/// The corners that the grips of each kind of strip stand for.
constexpr std::array<TStripGrips, 4> Grips = {{{HitTopLeft, HitBottomLeft},
                                               {HitTopLeft, HitTopRight},
                                               {HitTopRight, HitBottomRight},
                                               {HitBottomLeft, HitBottomRight}}};

Qt::CursorShape SizeCursor(int hitTest) {
    return hitTest == HitTopRight || hitTest == HitBottomLeft ? Qt::SizeBDiagCursor : Qt::SizeFDiagCursor;
}

bool IsUpright(int kind) {
    return kind == 1 || kind == 3;
}

}  // namespace

TFrmDeskCapBorder::TFrmDeskCapBorder(QWidget* owner, int kind, int toolWidth)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      FKind(kind),
      FToolWidth(toolWidth) {
    setObjectName(QString("FrmDeskCapBorder%1").arg(kind));
    setAttribute(Qt::WA_ShowWithoutActivating);
    shpBackground = new TShape(this, "shpBackground");
    shpBackground->SetPen(Qt::NoPen);
    shpBackground->SetBrush(QColor::fromRgb(Background));
    shpBorder = NewDragShape("shpBorder", HitMove);
    shpBorder->SetPen(QPen(Qt::black, 1, Qt::DashLine));
    shpBorder->SetBrush(Qt::NoBrush);
    shpBorder->setCursor(Qt::PointingHandCursor);
    for (TShape** mark : {&shpTap1, &shpTap2, &shpTap3}) {
        *mark = new TShape(this, mark == &shpTap1 ? "shpTap1" : mark == &shpTap2 ? "shpTap2" : "shpTap3");
        (*mark)->SetPen(Qt::NoPen);
        (*mark)->SetBrush(QColor(0x80, 0, 0));
        (*mark)->setAttribute(Qt::WA_TransparentForMouseEvents);  // a press goes to the grip beneath
        (*mark)->hide();
    }
    const TStripGrips& grips = Grips[std::clamp(kind, 1, 4) - 1];
    imgResizeTopLeft = NewDragShape("imgResizeTopLeft", grips.First);
    imgResizeRightBottom = NewDragShape("imgResizeRightBottom", grips.Second);
    for (TShape* grip : {imgResizeTopLeft, imgResizeRightBottom}) {
        grip->SetPen(QPen(QColor(0x80, 0, 0), 1));
        grip->SetBrush(QColor::fromRgb(Background));
        grip->setCursor(SizeCursor(grip->Tag));
    }
}

TShape* TFrmDeskCapBorder::NewDragShape(const char* name, int hitTest) {
    auto* shape = new TShape(this, name);
    shape->Tag = hitTest;
    shape->OnPress = [this, shape](QPoint point) {
        if (OnDrag) {
            OnDrag(shape->Tag, point);
        }
    };
    shape->OnMove = [this](QPoint point) {
        if (OnDragMove) {
            OnDragMove(point);
        }
    };
    shape->OnRelease = [this](QPoint point) {
        if (OnDragEnd) {
            OnDragEnd(point);
        }
    };
    return shape;
}

/// The line fills the strip; the grips stand at its two ends, and the marks continue the line there.
void TFrmDeskCapBorder::resizeEvent(QResizeEvent* /*event*/) {
    shpBackground->setGeometry(rect());
    shpBorder->setGeometry(rect());
    if (IsUpright(FKind)) {
        imgResizeTopLeft->setGeometry(0, 0, width(), std::min(GripSize, height()));
        imgResizeRightBottom->setGeometry(0, std::max(0, height() - GripSize), width(), std::min(GripSize, height()));
    } else {
        imgResizeTopLeft->setGeometry(0, 0, std::min(GripSize, width()), height());
        imgResizeRightBottom->setGeometry(std::max(0, width() - GripSize), 0, std::min(GripSize, width()), height());
    }
    shpBorder->raise();
    imgResizeTopLeft->raise();
    imgResizeRightBottom->raise();
    PlaceMarks();
}

void TFrmDeskCapBorder::PlaceMarks() {
    const int side = IsUpright(FKind) ? width() : height();
    if (IsUpright(FKind)) {
        shpTap1->setGeometry(0, 0, side, side);
        shpTap2->setGeometry(0, height() - side, side, side);
    } else {
        shpTap1->setGeometry(0, 0, side, side);
        shpTap2->setGeometry(width() - side, 0, side, side);
    }
    // The marks lie over the grips, so that they show at the ends of the line while the grips still take the press.
    for (TShape* mark : {shpTap1, shpTap2, shpTap3}) {
        mark->raise();
    }
    shpTap1->show();
    shpTap2->show();
    // Under the bottom strip stands the tool panel: the third mark shows where it begins.
    if (FKind == 4 && width() > FToolWidth) {
        shpTap3->setGeometry(width() - FToolWidth, 0, side, side);
        shpTap3->show();
    }
}
