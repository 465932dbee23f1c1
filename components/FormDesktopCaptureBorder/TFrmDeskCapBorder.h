#pragma once

#include <functional>

#include <QWidget>

class TShape;

/// Hit-test codes of the frame's drags: a move, or a size from one corner.
enum THitTest { HitMove = 2, HitTopLeft = 13, HitTopRight = 14, HitBottomLeft = 16, HitBottomRight = 17 };

/// One of the four thin strips that frame the capture rectangle: kind 1 left, 2 top, 3 right, 4 bottom. Its dashed
/// line moves the frame, and its two grips size it from their corners; a drag reports its start with the hit-test
/// code, then the pointer's moves and its release, on the screen.
class TFrmDeskCapBorder : public QWidget {
public:
    TFrmDeskCapBorder(QWidget* owner, int kind, int toolWidth);

    int Kind() const { return FKind; }

    std::function<void(int hitTest, QPoint screenPoint)> OnDrag;
    std::function<void(QPoint screenPoint)> OnDragMove;
    std::function<void(QPoint screenPoint)> OnDragEnd;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TShape* NewDragShape(const char* name, int hitTest);
    void PlaceMarks();

    int FKind;
    int FToolWidth;
    TShape* shpBackground = nullptr;
    TShape* shpBorder = nullptr;
    TShape* shpTap1 = nullptr;
    TShape* shpTap2 = nullptr;
    TShape* shpTap3 = nullptr;
    TShape* imgResizeTopLeft = nullptr;
    TShape* imgResizeRightBottom = nullptr;
};
