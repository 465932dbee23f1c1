#include "superform/TSuperFormEngine.h"

#include <QWidget>

#include "superform/elements/StandardElements.h"

TSuperFormEngine::TSuperFormEngine() {
    RegisterStandardElements(FElementTypes);
}

TSuperFormEngine::~TSuperFormEngine() = default;

QWidget& TSuperFormEngine::Attic() {
    if (!FAttic) {
        FAttic = std::make_unique<QWidget>();
    }
    return *FAttic;
}
