#include "superform/TSuperFormEngine.h"

#include <QWidget>

#include "superform/UnitDataFormGrid/Registration.h"
#include "superform/UnitFormViewer/ScriptCommands.h"
#include "superform/UnitHolder/THolder.h"
#include "superform/UnitSheet.h"
#include "superform/UnitSuForm/SuperFormElement.h"
#include "superform/UnitSuForm/macros/BuiltInMacros.h"
#include "superform/elements/StandardElements.h"

TSuperFormEngine::TSuperFormEngine() {
    RegisterStandardElements(FElementTypes);
    RegisterSuperFormElement(FElementTypes);
    RegisterDataGridElements(FElementTypes);
    RegisterHolderElement(FElementTypes);
    RegisterSheetElement(FElementTypes);
    RegisterBuiltInMacros();
    RegisterViewerScriptCommands();
    RegisterDataGridMacros();
}

TSuperFormEngine::~TSuperFormEngine() = default;

QWidget& TSuperFormEngine::Attic() {
    if (!FAttic) {
        FAttic = std::make_unique<QWidget>();
    }
    return *FAttic;
}
