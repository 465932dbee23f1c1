#include "superform/TSuperFormEngine.h"

#include <QWidget>

TSuperFormEngine::TSuperFormEngine() = default;

TSuperFormEngine::~TSuperFormEngine() = default;

QWidget& TSuperFormEngine::Attic() {
    if (!FAttic) {
        FAttic = std::make_unique<QWidget>();
    }
    return *FAttic;
}
