#include "components/TSuperFormComponents.h"

#include "superform/TSuperFormEngine.h"

TSuperFormComponents::TSuperFormComponents(TSuperFormEngine& /*engine*/) {}

TSuperFormComponents::~TSuperFormComponents() = default;
