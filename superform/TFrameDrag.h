#pragma once

#include <QRect>

class QWidget;

/// The part of a frame that a point lies on.
enum class THitTest {
    Caption = 2,
    Left = 10,
    Right = 11,
    Top = 12,
    TopLeft = 13,
    TopRight = 14,
    Bottom = 15,
    BottomLeft = 16,
    BottomRight = 17,
};

/// An edge within `border` pixels of it, a corner along the last 10 pixels of an edge, and the caption anywhere else.
THitTest HitTestFrame(const QSize& frame, const QPoint& point, int border);

/// The arrow for the caption.
Qt::CursorShape SizeCursor(THitTest hit);

/// Moves or resizes a frame from the press of a mouse button to its release. Points are on the screen.
class TFrameDrag {
public:
    TFrameDrag(QWidget& frame, THitTest hit, const QPoint& press, const QSize& minimum);

    /// For a frame that is no window, the pointer counts only as far as the parent reaches.
    void MoveTo(QPoint pointer) const;
    bool HasChangedBounds() const;

private:
    QWidget* FFrame;
    THitTest FHit;
    QPoint FPress;
    QRect FStart;
    QSize FMinimum;
};

/// Where a widget lies on the screen.
QRect ScreenRect(const QWidget& widget);
