#pragma once

#include <functional>

#include <QBrush>
#include <QPen>
#include <QWidget>

/// A plain drawn shape: a rectangle or an ellipse within its bounds, outlined by its pen and filled by its brush (none
/// for a clear one). It reports the presses, moves and releases of the left button on it, with the pointer on the
/// screen, and a click when the button is released over it.
class TShape : public QWidget {
public:
    enum TShapeType { Rectangle = 0, Ellipse = 1 };

    TShape(QWidget* parent, const char* name);

    TShapeType Shape() const { return FShape; }
    void SetShape(TShapeType shape);

    const QPen& Pen() const { return FPen; }
    void SetPen(const QPen& pen);

    const QBrush& Brush() const { return FBrush; }
    void SetBrush(const QBrush& brush);

    /// Draws the pen by inverting what lies below, so that it shows on any picture.
    void SetInverting(bool inverting);

    /// A number that the shape's owner gives it.
    int Tag = 0;

    std::function<void(QPoint screenPoint)> OnPress;
    std::function<void(QPoint screenPoint)> OnMove;
    std::function<void(QPoint screenPoint)> OnRelease;
    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TShapeType FShape = Rectangle;
    QPen FPen;
    QBrush FBrush;
    bool FInverting = false;
};
