#pragma once

#include "superform/UnitDocker/TSplitDockSite.h"

class TDocker;

/// The dock site along one edge of a docker, with the splitter by which the user resizes it.
class TDockPanel final : public TSplitDockSite {
public:
    TDockPanel(TDocker& docker, TDockSide edge);

    TDocker& Docker() const { return FDocker; }
    TDockSide Edge() const { return FEdge; }
    QWidget& Splitter() const { return *FSplitter; }

    /// Of a size, the part that leads away from the edge: the width for a panel at the left or right.
    int Across(const QSize& size) const;

    /// How far it is meant to reach from its edge; 0 while it is closed.
    int Extent() const { return FExtent; }
    void SetExtent(int extent);

    /// The strip of that thickness along this panel's edge of an area.
    QRect StripOf(QRect area, int thickness) const;

    /// Places the panel and its splitter at their edge of the area, and answers what they leave free.
    QRect TakePlaceIn(const QRect& area);

protected:
    bool eventFilter(QObject* splitter, QEvent* event) override;

private:
    bool IsUpright() const { return FEdge == TDockSide::Left || FEdge == TDockSide::Right; }
    QRect Without(const QRect& area, int thickness) const;
    void DragSplitterTo(const QPoint& point);

    TDocker& FDocker;
    TDockSide FEdge;
    QWidget* FSplitter;
    int FExtent = 0;
};
