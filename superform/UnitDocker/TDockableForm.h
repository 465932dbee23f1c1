#pragma once

#include <functional>

#include "superform/FormDocking.h"
#include "superform/UnitDocker/TDockSite.h"

/// A tool window: it floats or is docked, is dragged by its caption, and takes other tool windows that are dropped on
/// it.
class TDockableForm : public TFrmDocking {
public:
    /// Floating and hidden at first. The owner is its parent whenever it floats, and must delete it before its own end.
    explicit TDockableForm(QWidget& owner);
    ~TDockableForm() override;

    /// The window has been closed.
    std::function<void()> OnHide;

    QWidget& Owner() const { return FOwner; }

    /// None while it floats.
    TDockSite* HostDockSite() const { return FHostDockSite; }

    /// False while it stands in a host, side by side with others or as a page, for the host takes the drops instead.
    bool IsDockSite() const;

    /// Its size when it floats.
    QSize UndockSize() const { return isWindow() ? size() : FUndockSize; }

    /// At that side of the site, or of a window that it holds.
    void ManualDock(TDockSite& site, TDockSide side, TDockableForm* beside = nullptr);

    /// A window that was docked is left hidden.
    void ManualFloat(const QPoint& topLeft);

    /// Shows the window, and has its host make room for it.
    void FormShow();

    /// The zone of a point of the client area: a fifth along each edge, or the middle for tabs.
    TDockPlace ComputeDockingRect(const QPoint& mousePos) const;

    // Another tool window is over this one, or is dropped on it, at a point on the screen.
    TDockPlace FormDockOver(const QPoint& pointer) const;
    void CMDockClient(TDockableForm& dropped, const QPoint& pointer);

protected:
    void FormClose() override;

private:
    void LeaveSite(const TDockSite* nextSite);

    QWidget& FOwner;
    TDockSite* FHostDockSite = nullptr;
    QSize FUndockSize;
};
