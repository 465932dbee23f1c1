#include "components/TSuperFormComponents.h"

#include "components/UnitMMedia/TMMedia.h"
#include "components/UnitSuperWebBrowser/TSuperWebBrowser.h"
#include "superform/TSuperFormEngine.h"

TSuperFormComponents::TSuperFormComponents(TSuperFormEngine& engine) {
    RegisterMMediaElements(engine.ElementTypes());
    RegisterWebBrowserElement(engine.ElementTypes());
}

TSuperFormComponents::~TSuperFormComponents() = default;
