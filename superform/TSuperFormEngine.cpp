#include "superform/TSuperFormEngine.h"

#include <QWidget>

#include "superform/UnitFormViewer/ScriptCommands.h"
#include "superform/UnitSuForm/SuperFormElement.h"
#include "superform/UnitSuForm/macros/BuiltInMacros.h"
#include "superform/elements/StandardElements.h"

TSuperFormEngine::TSuperFormEngine() {
    RegisterStandardElements(FElementTypes);
    RegisterSuperFormElement(FElementTypes);
    RegisterBuiltInMacros();
    RegisterViewerScriptCommands();
}

TSuperFormEngine::~TSuperFormEngine() = default;

QWidget& TSuperFormEngine::Attic() {
    if (!FAttic) {
        FAttic = std::make_unique<QWidget>();
    }
    return *FAttic;
}
