#pragma once

#include <memory>

#include "components/UnitFormEditor/TPageComp.h"
#include "components/UnitPrintCenter/TPrintCenter.h"
#include "components/UnitThumb/TThumbPickerMemory.h"
#include "platform/system/TProcessWide.h"

class TPictavoDefaults;
class TSuperFormEngine;

/// The one object that a program or a test makes after its TSuperFormEngine, in order to give forms the component
/// elements: pictures, thumbnails, scans, rich text, media, voice, pagers, page reports and web pages. It registers
/// their element types and macros with the engine, and holds what the components share across the process.
class TSuperFormComponents : public TProcessWide<TSuperFormComponents> {
public:
    explicit TSuperFormComponents(TSuperFormEngine& engine);
    ~TSuperFormComponents();

private:
    TPrintCenter FPrintCenter;
    TPageCompLibrary FPageComps;
    TThumbPickerMemory FThumbPicker;
    std::unique_ptr<TPictavoDefaults> FPictavoDefaults;
};
