#include "superform/TFrameDrag.h"

#include <algorithm>
#include <array>

#include <QWidget>

namespace {

constexpr int CornerLength = 10;

struct TGrip {
    THitTest Hit;
    Qt::Edges Edges;
    Qt::CursorShape Cursor;
};

constexpr std::array Grips{
    TGrip{THitTest::Caption, {}, Qt::ArrowCursor},
    TGrip{THitTest::Left, Qt::LeftEdge, Qt::SizeHorCursor},
    TGrip{THitTest::Right, Qt::RightEdge, Qt::SizeHorCursor},
    TGrip{THitTest::Top, Qt::TopEdge, Qt::SizeVerCursor},
    TGrip{THitTest::Bottom, Qt::BottomEdge, Qt::SizeVerCursor},
    TGrip{THitTest::TopLeft, Qt::TopEdge | Qt::LeftEdge, Qt::SizeFDiagCursor},
    TGrip{THitTest::TopRight, Qt::TopEdge | Qt::RightEdge, Qt::SizeBDiagCursor},
    TGrip{THitTest::BottomLeft, Qt::BottomEdge | Qt::LeftEdge, Qt::SizeBDiagCursor},
    TGrip{THitTest::BottomRight, Qt::BottomEdge | Qt::RightEdge, Qt::SizeFDiagCursor},
};

const TGrip& GripOf(THitTest hit) {
    return *std::ranges::find(Grips, hit, &TGrip::Hit);
}

/// Its edges belong to it.
struct TZone {
    int X, Y, Width, Height;
    THitTest Hit;

    bool Contains(const QPoint& p) const {
        return X <= p.x() && p.x() <= X + Width && Y <= p.y() && p.y() <= Y + Height;
    }
};

QRect Resized(QRect bounds, Qt::Edges edges, const QPoint& shift, const QSize& minimum) {
    if (edges & Qt::LeftEdge) {
        bounds.setLeft(bounds.left() + std::min(shift.x(), bounds.width() - minimum.width()));
    } else if (edges & Qt::RightEdge) {
        bounds.setWidth(std::max(bounds.width() + shift.x(), minimum.width()));
    }
    if (edges & Qt::TopEdge) {
        bounds.setTop(bounds.top() + std::min(shift.y(), bounds.height() - minimum.height()));
    } else if (edges & Qt::BottomEdge) {
        bounds.setHeight(std::max(bounds.height() + shift.y(), minimum.height()));
    }
    return bounds;
}

}  // namespace

THitTest HitTestFrame(const QSize& frame, const QPoint& point, int border) {
    using enum THitTest;
    const int w = frame.width();
    const int h = frame.height();
    const int b = border;
    const int c = CornerLength;
    const std::array<TZone, 12> zones{{
        {c, 0, w - 2 * c, b, Top},
        {0, c, b, h - 2 * c, Left},
        {w - b, c, b, h - 2 * c, Right},
        {c, h - b, w - 2 * c, b, Bottom},
        {0, 0, c, b, TopLeft},
        {0, 0, b, c, TopLeft},
        {w - c, 0, c, b, TopRight},
        {w - b, 0, b, c, TopRight},
        {0, h - c, b, c, BottomLeft},
        {0, h - b, c, b, BottomLeft},
        {w - b, h - c, b, c, BottomRight},
        {w - c, h - b, c, b, BottomRight},
    }};
    const auto* zone = std::ranges::find_if(zones, [&point](const TZone& each) { return each.Contains(point); });
    return zone == zones.end() ? Caption : zone->Hit;
}

Qt::CursorShape SizeCursor(THitTest hit) {
    return GripOf(hit).Cursor;
}

TFrameDrag::TFrameDrag(QWidget& frame, THitTest hit, const QPoint& press, const QSize& minimum)
    : FFrame(&frame), FHit(hit), FPress(press), FStart(frame.geometry()), FMinimum(minimum.boundedTo(frame.size())) {}

void TFrameDrag::MoveTo(QPoint pointer) const {
    if (!FFrame->isWindow()) {
        const QRect reach = ScreenRect(*FFrame->parentWidget()) | QRect(FPress, FPress);
        pointer = {std::clamp(pointer.x(), reach.left(), reach.right()),
                   std::clamp(pointer.y(), reach.top(), reach.bottom())};
    }
    const QPoint shift = pointer - FPress;
    FFrame->setGeometry(FHit == THitTest::Caption ? FStart.translated(shift)
                                                  : Resized(FStart, GripOf(FHit).Edges, shift, FMinimum));
}

bool TFrameDrag::HasChangedBounds() const {
    return FFrame->geometry() != FStart;
}

QRect ScreenRect(const QWidget& widget) {
    return {widget.mapToGlobal(QPoint()), widget.size()};
}
