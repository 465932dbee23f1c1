#include "superform/TFormElement.h"

#include "platform/system/Prompts.h"
#include "superform/UnitFormViewer/ElementTrees.h"
#include "superform/UnitFormViewer/TElementInUse.h"
#include "superform/UnitFormViewer/TFormViewer.h"

TFormElement::TFormElement(TFormViewer& viewer, QWidget& control)
    : QObject(&control), FControl(control), FViewer(&viewer), FTree(std::make_unique<TTree>()) {}

TFormElement::~TFormElement() {
    if (FViewer) {
        FViewer->Forget(*this);
    }
}

std::string TFormElement::Attribute(std::string_view name) const {
    return ElementAttribute(*FTree, name);
}

bool TFormElement::IsOptionGroup() const {
    return FTree->PeekAttr("OptionGroup").AsBoolean();
}

void TFormElement::Clicked() {
    Raise([this](TFormViewer& viewer) { viewer.ControlClick(FControl); });
}

void TFormElement::Changed() {
    FRefusedValue.reset();
    Raise([this](TFormViewer& viewer) { viewer.ControlChange(FControl); });
}

void TFormElement::Selected() {
    FRefusedValue.reset();
    Raise([this](TFormViewer& viewer) { viewer.ControlSelect(FControl); });
}

void TFormElement::FireEvent(std::string_view eventName) {
    Raise([&](TFormViewer& viewer) { viewer.FireControlEvent(FControl, eventName); });
}

void TFormElement::RequestDelete() {
    Raise([this](TFormViewer& viewer) { viewer.HolderBeforeClose(*this); });
}

void TFormElement::Raise(const std::function<void(TFormViewer&)>& event) {
    if (!FViewer) {
        return;
    }
    const bool hasCaller = FUses > 0;
    const TElementInUse use(*this);
    try {
        event(*FViewer);
    } catch (const std::exception& error) {
        if (hasCaller) {
            throw;
        }
        ShowMessageBox(error.what());  // above us is only the event loop
    }
}
