#include "superform/UnitDocker/TDockPanel.h"

#include <algorithm>

#include <QMouseEvent>

#include "superform/UnitDocker/TDocker.h"

namespace {

constexpr int SplitterWidth = 4;

/// Neither a panel nor what it leaves free gets narrower than this.
constexpr int MinimumExtent = 30;

TDockSide UsualSideAt(TDockSide edge) {
    return edge == TDockSide::Left || edge == TDockSide::Right ? TDockSide::Bottom : TDockSide::Right;
}

}  // namespace

TDockPanel::TDockPanel(TDocker& docker, TDockSide edge)
    : TSplitDockSite(&docker, UsualSideAt(edge)), FDocker(docker), FEdge(edge), FSplitter(new QWidget(&docker)) {
    FSplitter->setCursor(IsUpright() ? Qt::SplitHCursor : Qt::SplitVCursor);
    FSplitter->setAttribute(Qt::WA_NoMousePropagation);
    FSplitter->installEventFilter(this);
    FSplitter->hide();
}

int TDockPanel::Across(const QSize& size) const {
    return IsUpright() ? size.width() : size.height();
}

void TDockPanel::SetExtent(int extent) {
    FExtent = extent;
    FSplitter->setVisible(extent > 0);
    FDocker.Realign();
}

QRect TDockPanel::StripOf(QRect area, int thickness) const {
    const int rest = Across(area.size()) - thickness;
    return area.adjusted(FEdge == TDockSide::Right ? rest : 0, FEdge == TDockSide::Bottom ? rest : 0,
                         FEdge == TDockSide::Left ? -rest : 0, FEdge == TDockSide::Top ? -rest : 0);
}

QRect TDockPanel::Without(const QRect& area, int thickness) const {
    return area.adjusted(FEdge == TDockSide::Left ? thickness : 0, FEdge == TDockSide::Top ? thickness : 0,
                         FEdge == TDockSide::Right ? -thickness : 0, FEdge == TDockSide::Bottom ? -thickness : 0);
}

QRect TDockPanel::TakePlaceIn(const QRect& area) {
    const int extent = std::min(FExtent, std::max(0, Across(area.size()) - SplitterWidth - MinimumExtent));
    setGeometry(StripOf(area, extent));
    const QRect rest = Without(area, extent);
    FSplitter->setGeometry(StripOf(rest, SplitterWidth));
    return FExtent > 0 ? Without(rest, SplitterWidth) : rest;
}

bool TDockPanel::eventFilter(QObject* /*splitter*/, QEvent* event) {
    if (event->type() == QEvent::MouseMove && static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton) {
        DragSplitterTo(mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()));
    }
    return false;
}

/// The point is in the panel's own coordinates.
void TDockPanel::DragSplitterTo(const QPoint& point) {
    const int along = Across({point.x(), point.y()});
    const bool growsBackwards = FEdge == TDockSide::Right || FEdge == TDockSide::Bottom;
    SetExtent(std::max(MinimumExtent, (growsBackwards ? Across(size()) - along : along) - SplitterWidth / 2));
}
