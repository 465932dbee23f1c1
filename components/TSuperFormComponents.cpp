#include "components/TSuperFormComponents.h"

#include "components/UnitVoice/TVoice.h"
#include "superform/TSuperFormEngine.h"

TSuperFormComponents::TSuperFormComponents(TSuperFormEngine& engine) {
    RegisterVoiceElement(engine.ElementTypes());
}

TSuperFormComponents::~TSuperFormComponents() = default;
