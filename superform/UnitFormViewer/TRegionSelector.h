#pragma once

#include <functional>

#include <QObject>
#include <QPointer>
#include <QRect>

class QMouseEvent;
class QWidget;

/// Lets the user drag a rectangle over the bare surface of a widget.
class TRegionSelector : public QObject {
public:
    /// The handler may delete the surface, and this object.
    TRegionSelector(QWidget& surface, std::function<void()> onSelected)
        : FSurface(surface), FOnSelected(std::move(onSelected)) {}

    void SetActive(bool active);

    /// From where the last drag began to where it ended, so not normalised.
    QRect Region() const { return FRegion; }

protected:
    bool eventFilter(QObject* surface, QEvent* event) override;

private:
    bool Begin(QPoint point);
    bool Drag(QPoint point);
    bool End(QPoint point);

    QWidget& FSurface;
    std::function<void()> FOnSelected;
    QRect FRegion;
    QPointer<QWidget> FBand;  ///< during a drag
};
