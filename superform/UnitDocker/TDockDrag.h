#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;
class TDockableForm;

/// Lets the user drag tool windows by a grip, such as a caption bar, which owns this object.
///
/// A floating window follows the pointer; a docked one stays until it is dropped. An outline shows where it would go.
/// It can go to any docker, host or tool window of the same top window.
class TDockDrag : public QObject {
public:
    /// `formAt` names the window, if any, that a point of the grip stands for.
    TDockDrag(QWidget& grip, std::function<TDockableForm*(const QPoint& point)> formAt);
    ~TDockDrag() override;

protected:
    bool eventFilter(QObject* grip, QEvent* event) override;

private:
    // Points are on the screen.
    void Press(TDockableForm* form, const QPoint& pointer);
    void Move(const QPoint& pointer);
    void Release(const QPoint& pointer);
    void ShowOutline(const QRect& bounds);

    std::function<TDockableForm*(const QPoint&)> FFormAt;
    QPointer<TDockableForm> FForm;
    QPoint FPress;
    QPoint FHeldAt;  ///< from the corner of the floating window to the pointer
    bool FDragging = false;
    std::unique_ptr<QWidget> FOutline;
};
