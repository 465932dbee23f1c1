#pragma once

#include "core/UnitDebugCenter.h"

/// What a handler gets beside its task.
class TTaskContext : public TTree {
public:
    TTaskContext() { AddChild(Logger); }

    TLogger Logger;

    /// Set by a handler that is done with its task, to have it unscheduled whether it loops or not. A handler that
    /// really destroys its task need not say so.
    bool Destroyed = false;
};
