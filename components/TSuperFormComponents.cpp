#include "components/TSuperFormComponents.h"

#include "components/UnitPictavoBox/Registration.h"
#include "components/UnitPictavoBox/TPictavoBox.h"
#include "superform/TSuperFormEngine.h"

TSuperFormComponents::TSuperFormComponents(TSuperFormEngine& engine)
    : FPictavoDefaults(std::make_unique<TPictavoDefaults>()) {
    RegisterPictavoBoxElement(engine.ElementTypes());
    RegisterPictavoMacros();
}

TSuperFormComponents::~TSuperFormComponents() = default;
