// The viewer's life, and finding its controls. Definition.cpp, Controls.cpp, Values.cpp and Events.cpp hold the rest.

#include "superform/UnitFormViewer/TFormViewer.h"

#include "platform/system/Prompts.h"
#include "superform/TFormElement.h"
#include "superform/UnitFormViewer/TAnchors.h"
#include "superform/UnitFormViewer/TConfiguration.h"
#include "superform/UnitFormViewer/TElementList.h"
#include "superform/UnitFormViewer/TRegionSelector.h"
#include "superform/UnitFormViewer/TTabOrder.h"

namespace {

void RunRegionScript(TFormViewer& viewer) {
    try {
        viewer.RunScript("OnSelectRegion");
    } catch (const std::exception& error) {
        ShowMessageBox(error.what());  // above us is only the event loop
    }
}

}  // namespace

TFormViewer::TFormViewer(QWidget* parent)
    : QFrame(parent),
      FConfiguration(std::make_unique<TConfiguration>()),
      FElements(std::make_unique<TElementList>()),
      FTabOrder(std::make_unique<TTabOrder>(*this, *FElements)),
      FAnchors(std::make_unique<TAnchors>()),
      FRegionSelector(std::make_unique<TRegionSelector>(*this, [this] { RunRegionScript(*this); })) {
    setAutoFillBackground(true);
    resize(185, 41);
}

TFormViewer::~TFormViewer() {
    const std::vector<TFormElement*> elements = FElements->All();
    FElements->Clear();
    for (TFormElement* element : elements) {
        element->FViewer = nullptr;
    }
    for (TFormElement* element : elements) {
        if (element->FUses > 0) {
            Discard(*element);
        }
    }
}

int TFormViewer::GetLanguage() const {
    return FConfiguration->GetLanguage();
}

bool TFormViewer::IsFlagOn(std::string_view value) const {
    return FConfiguration->IsFlagOn(value);
}

int TFormViewer::ToPixels(std::string_view value) const {
    return FConfiguration->ToPixels(value);
}

int TFormViewer::FromPixels(int pixels) const {
    return FConfiguration->FromPixels(pixels);
}

int TFormViewer::GetOffset(std::string_view name) const {
    return FConfiguration->GetOffset(name);
}

QWidget* TFormViewer::FindControlByAttribute(std::string_view attribute, std::string_view value) const {
    const TFormElement* element = FElements->FindByAttribute(attribute, value);
    return element ? &element->Control() : nullptr;
}

std::vector<QWidget*> TFormViewer::ControlsIn(const QWidget& container) const {
    std::vector<QWidget*> controls;
    for (const TFormElement* element : FElements->In(container)) {
        controls.push_back(&element->Control());
    }
    return controls;
}

bool TFormViewer::IsPlainPanel(const QWidget& control) const {
    const TFormElement* element = FindElement(control);
    return element && element->Attribute("Token") == "Panel";
}

TFormElement* TFormViewer::FindElement(const QWidget& control) const {
    return FElements->Find(&control);
}

TFormElement* TFormViewer::FindOptionGroupAt(QPoint point) const {
    for (const auto& [place, group] : FElements->OptionGroups()) {
        const QWidget& panel = group->Control();
        if (panel.geometry().adjusted(0, 0, 1, 1).contains(point) && panel.parent() == this && IsPlainPanel(panel)) {
            return group;
        }
    }
    return nullptr;
}

void TFormViewer::SetSelectRegionMode(bool on) {
    FRegionSelector->SetActive(on);
}

QRect TFormViewer::SelectedRegion() const {
    return FRegionSelector->Region();
}

void TFormViewer::showEvent(QShowEvent* event) {
    FTabOrder->Arrange();
    QFrame::showEvent(event);
}

bool TFormViewer::focusNextPrevChild(bool next) {
    FTabOrder->Arrange();
    return QFrame::focusNextPrevChild(next);
}
