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
    /// The window gets that whole edge, beside all that is there, or the side of the window beside which it goes.
    void Insert(TDockableForm& client, TDockSide side, TDockableForm* beside) override;

private:
    void InsertAtEdge(TDockableForm& client, TDockSide side);
    void InsertBeside(TDockableForm& client, TDockSide side, QSplitter* around, QWidget& beside);

    TDockSide FUsualSide;
    QSplitter* FRoot;
};
