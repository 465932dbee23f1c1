#include "superform/UnitDocker/DockHosts.h"

#include <cmath>

#include <QBoxLayout>
#include <QTabBar>
#include <QTabWidget>

#include "core/UnitUtils/Unicode.h"
#include "superform/UnitDocker/TDockDrag.h"
#include "superform/UnitDocker/TSplitDockSite.h"

namespace {

TDockSide NearestEdge(const QRect& area, const QPoint& point) {
    const QPointF offset = point - area.center();
    if (std::abs(offset.x()) * area.height() >= std::abs(offset.y()) * area.width()) {
        return offset.x() < 0 ? TDockSide::Left : TDockSide::Right;
    }
    return offset.y() < 0 ? TDockSide::Top : TDockSide::Bottom;
}

class TPageSite final : public TDockSite {
public:
    TPageSite(QWidget* parent, QTabWidget& pages) : TDockSite(parent), FPages(pages) {
        auto* fill = new QVBoxLayout(this);
        fill->setContentsMargins({});
        fill->addWidget(&pages);
    }

private:
    void Insert(TDockableForm& client, TDockSide /*side*/, TDockableForm* /*beside*/) override {
        client.setParent(this);
        client.CaptionBar().hide();
        FPages.setCurrentIndex(FPages.addTab(&client, ToQString(client.Caption()).replace("&", "&&")));
    }

    QTabWidget& FPages;
};

}  // namespace

void TDockHost::SetSite(TDockSite& site) {
    FSite = &site;
    SetControl(site);
}

void TDockHost::DoFloat(TDockableForm& control) {
    const bool wasVisible = control.isVisible();
    control.ManualFloat(control.mapToGlobal(QPoint()));
    control.setVisible(wasVisible);
}

void TDockHost::PostCloseIfSpent() {
    const auto closeIfSpent = [this] {
        if (FSite->ClientCount() < 2) {
            FormClose();
        }
    };
    if (FSite->ClientCount() == 2) {
        PostCall(*this, closeIfSpent);
    }
}

void TDockHost::FormClose() {
    if (FSite->ClientCount() == 1) {
        DoFloat(*FSite->Clients().front());
    }
    hide();
    if (FSite->ClientCount() == 0) {
        deleteLater();
    }
}

TConjoinDockHost::TConjoinDockHost(QWidget& owner) : TDockHost(owner) {
    setObjectName("ConjoinDockHost");
    SetSite(*new TSplitDockSite(this, TDockSide::Right));
    Site().OnGetSiteInfo = [this](const TDockableForm&) { return FormGetSiteInfo(); };
    Site().OnDockOver = std::bind_front(&TConjoinDockHost::FormDockOver, this);
    Site().OnDockDrop = [this] { FormDockDrop(); };
    Site().OnUnDock = std::bind_front(&TConjoinDockHost::FormUnDock, this);
}

QRect TConjoinDockHost::FormGetSiteInfo() const {
    return ScreenRect(*this);
}

TDockPlace TConjoinDockHost::FormDockOver(const QPoint& pointer) const {
    const QRect area = ScreenRect(Site());
    const TDockSide side = NearestEdge(area, pointer);
    return {side, HalfAt(area, side)};
}

void TConjoinDockHost::FormDockDrop() {
    UpdateConjoinCaption(*this, nullptr);
    Site().ResetBounds();
}

void TConjoinDockHost::FormUnDock(const TDockableForm& client) {
    PostCloseIfSpent();
    UpdateConjoinCaption(*this, &client);
}

void UpdateConjoinCaption(TConjoinDockHost& host, const TDockableForm* excluded) {
    std::string caption;
    for (const TDockableForm* client : host.Site().Clients()) {
        if (client != excluded && !client->isHidden()) {
            caption += client->Caption() + " ";
        }
    }
    host.SetCaption(std::move(caption));
}

TTabDockHost::TTabDockHost(QWidget& owner) : TDockHost(owner), PageControl(new QTabWidget(this)) {
    setObjectName("TabDockHost");
    PageControl->setObjectName("PageControl");
    SetSite(*new TPageSite(this, *PageControl));
    Site().OnGetSiteInfo = std::bind_front(&TTabDockHost::PageControlGetSiteInfo, this);
    Site().OnDockOver = [this](const QPoint&) { return PageControlDockOver(); };
    Site().OnUnDock = [this](const TDockableForm&) { PageControlUnDock(); };
    new TDockDrag(*PageControl->tabBar(), [this](const QPoint& point) {
        return static_cast<TDockableForm*>(PageControl->widget(PageControl->tabBar()->tabAt(point)));
    });
}

QRect TTabDockHost::PageControlGetSiteInfo(const TDockableForm& client) const {
    return client.HostDockSite() == &Site() ? QRect() : ScreenRect(*this);
}

TDockPlace TTabDockHost::PageControlDockOver() const {
    return {TDockSide::Client, ScreenRect(Site())};
}

void TTabDockHost::PageControlUnDock() {
    PostCloseIfSpent();
}
