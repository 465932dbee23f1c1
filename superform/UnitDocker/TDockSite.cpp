#include "superform/UnitDocker/TDockSite.h"

#include <algorithm>

#include "superform/UnitDocker/TDockableForm.h"

QRect HalfAt(const QRect& rect, TDockSide side) {
    const int x = rect.width() / 2;
    const int y = rect.height() / 2;
    return rect.adjusted(side == TDockSide::Right ? x : 0, side == TDockSide::Bottom ? y : 0,
                         side == TDockSide::Left ? -x : 0, side == TDockSide::Top ? -y : 0);
}

TDockSite::~TDockSite() {
    OnUnDock = nullptr;
    while (!FClients.empty()) {
        FClients.back()->ManualFloat(mapToGlobal(QPoint()));
    }
}

int TDockSite::VisibleClientCount() const {
    return static_cast<int>(std::ranges::count(FClients, false, &QWidget::isHidden));
}
