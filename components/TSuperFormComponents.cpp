#include "components/TSuperFormComponents.h"

#include "components/UnitRichTextBox/Registration.h"
#include "components/UnitVoice/TVoice.h"
#include "superform/TSuperFormEngine.h"

TSuperFormComponents::TSuperFormComponents(TSuperFormEngine& engine) {
    RegisterRichTextElement(engine.ElementTypes());
    RegisterVoiceElement(engine.ElementTypes());
}

TSuperFormComponents::~TSuperFormComponents() = default;
