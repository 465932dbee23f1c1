#pragma once

#include <QDialog>
#include <QImage>

class TShape;

/// The whole screen as a picture, on which the user drags a rectangle. Releasing the button ends it with OK; Escape
/// cancels it.
class TFrmDesktopMarker : public QDialog {
public:
    TFrmDesktopMarker(QWidget* owner, const QString& caption, QImage desktop);

    /// The marked rectangle on the screen, once it ended with OK.
    QRect Marked() const { return FMarked; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect Between(QPoint screenPoint) const;

    QImage FDesktop;
    QWidget* imgDesktop = nullptr;
    TShape* shpMarker = nullptr;
    QPoint FStart;
    bool FDragging = false;
    QRect FMarked;
};
