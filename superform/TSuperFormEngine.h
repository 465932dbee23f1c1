#pragma once

#include <memory>

#include "platform/system/TProcessWide.h"
#include "superform/TElementTypes.h"
#include "superform/UnitSuForm/TAttachManagerProperties.h"
#include "superform/UnitSuForm/TSuperFormMacros.h"

class QWidget;

/// The one object that a program or a test makes, after its TCoreRuntime, in order to show forms. It starts with all
/// the element types and macros of this library; a library above adds its own.
class TSuperFormEngine : public TProcessWide<TSuperFormEngine> {
public:
    TSuperFormEngine();
    ~TSuperFormEngine();

    TElementTypes& ElementTypes() { return FElementTypes; }
    TSuperFormMacros& Macros() { return FMacros; }

    /// Counts, from 1, the controls that scripts have made in any form.
    int NextDynamicControl() { return ++FDynamicControls; }

    /// The hidden parent of controls that were deleted while their own code was running, until that has returned.
    QWidget& Attic();

private:
    TElementTypes FElementTypes;
    TSuperFormMacros FMacros;
    TAttachManagerProperties FAttachManagerProperties;
    int FDynamicControls = 0;
    std::unique_ptr<QWidget> FAttic;
};
