#include "components/TSuperFormComponents.h"

#include "components/UnitRichTextBox/Registration.h"
#include "superform/TSuperFormEngine.h"

TSuperFormComponents::TSuperFormComponents(TSuperFormEngine& engine) {
    RegisterRichTextElement(engine.ElementTypes());
}

TSuperFormComponents::~TSuperFormComponents() = default;
