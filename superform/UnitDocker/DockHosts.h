#pragma once

#include "superform/UnitDocker/TDockableForm.h"

class QTabWidget;

/// The window that appears when one tool window is dropped on another. It frees itself when only one is left in it.
class TDockHost : public TFrmDocking {
public:
    TDockSite& Site() const { return *FSite; }

protected:
    using TFrmDocking::TFrmDocking;

    void SetSite(TDockSite& site);

    /// Floats the window where it is now.
    void DoFloat(TDockableForm& control);

    /// For a window that is about to leave: the host closes once that has happened, if it leaves just one behind.
    void PostCloseIfSpent();

    void FormClose() override;

private:
    TDockSite* FSite = nullptr;
};

/// Holds tool windows side by side.
class TConjoinDockHost final : public TDockHost {
public:
    explicit TConjoinDockHost(QWidget& owner);

private:
    QRect FormGetSiteInfo() const;
    TDockPlace FormDockOver(const QPoint& pointer) const;
    void FormDockDrop();
    void FormUnDock(const TDockableForm& client);
};

/// The host's caption becomes those of its visible windows but the excluded one, each followed by a blank.
void UpdateConjoinCaption(TConjoinDockHost& host, const TDockableForm* excluded);

/// Holds tool windows as pages, which are dragged out by their tabs.
class TTabDockHost final : public TDockHost {
public:
    explicit TTabDockHost(QWidget& owner);

    QTabWidget* const PageControl;

private:
    QRect PageControlGetSiteInfo(const TDockableForm& client) const;
    TDockPlace PageControlDockOver() const;
    void PageControlUnDock();
};

/// The host of that kind in which the window is docked, if it is.
template <class THost>
THost* HostOf(const TDockableForm& form) {
    const TDockSite* site = form.HostDockSite();
    auto* host = site ? dynamic_cast<THost*>(site->window()) : nullptr;
    return host && &host->Site() == site ? host : nullptr;
}
