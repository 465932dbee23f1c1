#pragma once

#include <string_view>

#include "core/UnitAsyncProperties.h"
#include "core/UnitDebugCenter.h"
#include "core/UnitImageCenter/TImageCenter.h"
#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitTaskCenter/TTaskScheduler.h"

/// The process-wide objects of the core. Each `main`, and each test that needs them, makes one on its stack, after the
/// application object. It needs no display.
class TCoreRuntime {
public:
    /// Takes the program's embedded resources, if it has any.
    explicit TCoreRuntime(std::string_view embeddedBag = {}) : FResourceCenter(embeddedBag) {}

private:
    // The scheduler ends first: a task that it frees may still use the others.
    TDebugCenter FDebugCenter;
    TFreeImage FFreeImage;
    TImageCenter FImageCenter;
    TResourceCenter FResourceCenter;
    TAsyncProperties FAsyncProperties;
    TTaskScheduler FTaskScheduler;
};
