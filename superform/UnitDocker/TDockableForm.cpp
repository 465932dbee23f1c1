#include "superform/UnitDocker/TDockableForm.h"

#include "superform/UnitDocker/DockHosts.h"
#include "superform/UnitDocker/TDockDrag.h"
#include "superform/UnitDocker/TDocker.h"

namespace {

TDockSide ZoneAt(const QSize& area, const QPoint& point) {
    const int w = area.width();
    const int h = area.height();
    if (point.x() < 0 || point.y() < 0 || point.x() > w || point.y() > h) {
        return TDockSide::None;
    }
    if (point.x() < w / 5) {
        return TDockSide::Left;
    }
    if (point.x() > 4 * w / 5) {
        return TDockSide::Right;
    }
    if (point.y() <= h / 5) {
        return TDockSide::Top;
    }
    return point.y() >= 4 * h / 5 ? TDockSide::Bottom : TDockSide::Client;
}

}  // namespace

TDockableForm::TDockableForm(QWidget& owner) : TFrmDocking(owner), FOwner(owner) {
    CaptionBar().setAttribute(Qt::WA_NoMousePropagation);
    new TDockDrag(CaptionBar(), [this](const QPoint&) { return this; });
}

TDockableForm::~TDockableForm() {
    LeaveSite(nullptr);
}

bool TDockableForm::IsDockSite() const {
    return !HostOf<TConjoinDockHost>(*this) && !HostOf<TTabDockHost>(*this);
}

void TDockableForm::ManualDock(TDockSite& site, TDockSide side, TDockableForm* beside) {
    FUndockSize = UndockSize();
    LeaveSite(&site);
    FHostDockSite = &site;
    site.FClients.push_back(this);
    site.Insert(*this, side, beside);
    if (site.OnDockDrop) {
        site.OnDockDrop();
    }
}

void TDockableForm::ManualFloat(const QPoint& topLeft) {
    const QRect bounds(topLeft, UndockSize());
    LeaveSite(nullptr);
    setGeometry(bounds);
}

void TDockableForm::LeaveSite(const TDockSite* nextSite) {
    TDockSite* site = std::exchange(FHostDockSite, nullptr);
    if (!site) {
        return;
    }
    if (site != nextSite && site->OnUnDock) {
        site->OnUnDock(*this);
    }
    std::erase(site->FClients, this);
    setParent(&FOwner, WindowFlags);
    CaptionBar().show();
    site->ResetBounds();
}

TDockPlace TDockableForm::ComputeDockingRect(const QPoint& mousePos) const {
    const QRect area = ScreenRect(Client());
    const TDockSide side = ZoneAt(area.size(), mousePos);
    const int x = area.width() / 5;
    const int y = area.height() / 5;
    return {side, side == TDockSide::Client ? area.adjusted(x, y, -x, -y) : HalfAt(area, side)};
}

TDockPlace TDockableForm::FormDockOver(const QPoint& pointer) const {
    return ComputeDockingRect(Client().mapFromGlobal(pointer));
}

void TDockableForm::CMDockClient(TDockableForm& dropped, const QPoint& pointer) {
    const TDockSide side = FormDockOver(pointer).Side;
    if (dynamic_cast<TDockPanel*>(FHostDockSite)) {
        dropped.ManualDock(*FHostDockSite, side, this);
        return;
    }
    TDockHost* host =
        side == TDockSide::Client ? static_cast<TDockHost*>(new TTabDockHost(FOwner)) : new TConjoinDockHost(FOwner);
    host->setGeometry(ScreenRect(*this));
    ManualDock(host->Site(), TDockSide::None);
    dropped.ManualDock(host->Site(), side);
    host->show();
}

void TDockableForm::FormShow() {
    show();
    if (FHostDockSite) {
        FHostDockSite->ResetBounds();
    }
    if (auto* host = HostOf<TConjoinDockHost>(*this)) {
        UpdateConjoinCaption(*host, nullptr);
    }
}

void TDockableForm::FormClose() {
    if (isHidden()) {
        return;
    }
    if (auto* panel = dynamic_cast<TDockPanel*>(FHostDockSite)) {
        panel->Docker().ShowDockPanel(*panel, false);
    }
    hide();
    if (FHostDockSite) {
        FHostDockSite->ResetBounds();
    }
    if (auto* host = HostOf<TConjoinDockHost>(*this)) {
        UpdateConjoinCaption(*host, this);
        host->setVisible(!host->isHidden() && FHostDockSite->VisibleClientCount() > 1);
    }
    if (OnHide) {
        OnHide();
    }
}
