#pragma once

#include "superform/UnitDocker/TDockSite.h"

class QSplitter;

/// Shows its tool windows side by side, with bars between them that the user can drag.
class TSplitDockSite : public TDockSite {
public:
    /// A window that names no edge goes to the usual one.
    TSplitDockSite(QWidget* parent, TDockSide usualSide);

    void ResetBounds() override;

protected:
    /// The window gets that whole edge, beside all that is there.
    void Insert(TDockableForm& client, TDockSide side) override;

private:
    TDockSide FUsualSide;
    QSplitter* FRoot;
};
