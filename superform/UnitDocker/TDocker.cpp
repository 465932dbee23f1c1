#include "superform/UnitDocker/TDocker.h"

#include <algorithm>

#include <QTabWidget>

#include "core/UnitUtils/Unicode.h"
#include "superform/UnitDocker/DockHosts.h"

namespace {

/// How near to a closed panel a window must be dropped.
constexpr int Reach = 16;

bool IsEdge(TDockSide side) {
    return side >= TDockSide::Top && side <= TDockSide::Right;
}

}  // namespace

TDocker::TDocker(QWidget* parent)
    : QFrame(parent),
      FPanels{NewPanel(TDockSide::Top, "Top"), NewPanel(TDockSide::Bottom, "Bottom"), NewPanel(TDockSide::Left, "Left"),
              NewPanel(TDockSide::Right, "Right")} {}

TDocker::~TDocker() {
    // The windows leave their panels while those can still be realigned.
    FWaiting.clear();
    FForms.clear();
}

TDockPanel* TDocker::NewPanel(TDockSide edge, const QString& name) {
    auto* panel = new TDockPanel(*this, edge);
    panel->setObjectName("pnl" + name);
    panel->Splitter().setObjectName("spl" + name);
    panel->OnGetSiteInfo = [this, panel](const TDockableForm&) { return PanelGetSiteInfo(*panel); };
    panel->OnDockOver = [this, panel](const QPoint&) { return PanelDockOver(*panel); };
    panel->OnDockDrop = [this, panel] { PanelDockDrop(*panel); };
    panel->OnUnDock = [this, panel](const TDockableForm& client) { PanelUnDock(*panel, client); };
    return panel;
}

void TDocker::SetListView(QWidget& view) {
    if (FListView && FListView != &view && FListView->parent() == this) {
        delete FListView.data();
    }
    FListView = &view;
    view.setParent(this);
    view.show();
    Realign();
}

TDockableForm& TDocker::AddForm(const std::string& name, const std::string& caption, TDockSide side, QWidget& control) {
    TDockableForm& form = *FForms.emplace_back(std::make_unique<TDockableForm>(*this));
    form.setObjectName(ToQString(name));
    form.SetCaption(caption);
    form.SetClientSize(control.size());
    form.SetControl(control);
    form.OnHide = [this, name] { FormHidden(name); };
    if (IsEdge(side)) {
        TDockPanel& panel = Panel(side);
        form.ManualDock(panel, TDockSide::None);
        panel.SetExtent(panel.Across(form.UndockSize()));
    } else if (side != TDockSide::None) {
        Reveal(form);
    }
    return form;
}

TDockableForm* TDocker::FindForm(std::string_view name) const {
    const auto hasName = [name](const auto& form) { return AnsiSameText(ToText(form->objectName()), name); };
    const auto form = std::ranges::find_if(FForms, hasName);
    return form == FForms.end() ? nullptr : form->get();
}

void TDocker::ShowForm(std::string_view name) {
    if (TDockableForm* form = FindForm(name)) {
        Reveal(*form);
    }
}

void TDocker::Reveal(TDockableForm& form) {
    if (auto* panel = dynamic_cast<TDockPanel*>(form.HostDockSite())) {
        panel->Extent() == 0 ? panel->Docker().ShowDockPanel(*panel, true, &form) : form.FormShow();
    } else if (!isVisible()) {
        FWaiting.insert(&form);
    } else {
        if (const auto* host = HostOf<TTabDockHost>(form)) {
            host->PageControl->setCurrentWidget(&form);
        }
        form.FormShow();
        form.window()->show();
    }
}

void TDocker::FormHidden(const std::string& name) const {
    if (OnFormHide) {
        OnFormHide(name);
    }
}

void TDocker::ShowDockPanel(TDockPanel& panel, bool show, TDockableForm* client) {
    if (!show && panel.VisibleClientCount() > 1) {
        return;
    }
    panel.SetExtent(show ? std::max(1, panel.Across(size()) / 3) : 0);
    if (show && client) {
        client->FormShow();
    }
}

QRect TDocker::PanelGetSiteInfo(const TDockPanel& panel) const {
    const QRect area = ScreenRect(panel);
    return panel.StripOf(area, std::max(panel.Across(area.size()), Reach));
}

/// A third of the docker from the left or top edge; before the right or bottom panel, a third of it and the panel.
TDockPlace TDocker::PanelDockOver(const TDockPanel& panel) const {
    const QRect area = ScreenRect(panel);
    const bool isLeading = panel.Edge() == TDockSide::Left || panel.Edge() == TDockSide::Top;
    const int third = panel.Across(size()) / 3;
    return {TDockSide::Client, panel.StripOf(area, third + (isLeading ? 0 : panel.Across(area.size())))};
}

/// Windows that were closed in the panel do not keep it shut.
void TDocker::PanelDockDrop(TDockPanel& panel) {
    if (panel.VisibleClientCount() == 1) {
        ShowDockPanel(panel, true);
    }
    panel.ResetBounds();
}

void TDocker::PanelUnDock(TDockPanel& panel, const TDockableForm& client) {
    if (!client.isHidden()) {
        ShowDockPanel(panel, false);
    }
}

void TDocker::Realign() {
    QRect free = contentsRect();
    for (TDockPanel* panel : FPanels) {
        free = panel->TakePlaceIn(free);
    }
    if (FListView && FListView->parent() == this) {
        FListView->setGeometry(free);
    }
}

void TDocker::resizeEvent(QResizeEvent* /*event*/) {
    Realign();
}

/// A tool window that came before its top window would not be known as one of its own, and a modal one would block it.
void TDocker::showEvent(QShowEvent* /*event*/) {
    const auto revealWaiting = [this] {
        for (TDockableForm* form : std::exchange(FWaiting, {})) {
            Reveal(*form);
        }
    };
    PostCall(*this, revealWaiting);
}
