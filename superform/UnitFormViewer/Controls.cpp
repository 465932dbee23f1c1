// How the viewer makes, places and deletes controls.

#include <algorithm>
#include <stdexcept>

#include "core/UnitUtils/Unicode.h"
#include "superform/TRunStep.h"
#include "superform/TSuperFormEngine.h"
#include "superform/UnitFormViewer/ElementTrees.h"
#include "superform/UnitFormViewer/TAnchors.h"
#include "superform/UnitFormViewer/TConfiguration.h"
#include "superform/UnitFormViewer/TElementInUse.h"
#include "superform/UnitFormViewer/TElementList.h"
#include "superform/UnitFormViewer/TFormViewer.h"

namespace {

// Qt paints, shows and deletes widgets by recursion, and paints even neighbours that way. Forms lie inside forms, so
// both limits count those around this one too.
constexpr int MaxNesting = 100;
constexpr std::size_t MaxControls = 10'000;

constexpr std::pair<std::string_view, void (QRect::*)(int)> Dimensions[] = {
    {"Left", &QRect::moveLeft}, {"Top", &QRect::moveTop}, {"Width", &QRect::setWidth}, {"Height", &QRect::setHeight}};

int LevelsAround(const QWidget& widget) {
    return widget.isWindow() ? 0 : 1 + LevelsAround(*widget.parentWidget());
}

int LevelsInside(const TElementList& elements, const QWidget& container) {
    int levels = 0;
    for (const TFormElement* element : elements.In(container)) {
        levels = std::max(levels, 1 + LevelsInside(elements, element->Control()));
    }
    return levels;
}

/// Lays a label or shape above the older ones of its kind, but under every window beside it.
void StackGraphic(const TElementList& elements, QWidget& graphic) {
    for (const QObject* sibling : graphic.parent()->children()) {
        if (const TFormElement* element = elements.Find(sibling); element && element->Kind() != TElementKind::Graphic) {
            graphic.stackUnder(&element->Control());
            return;
        }
    }
}

}  // namespace

QWidget* TFormViewer::CreateControl(std::unique_ptr<TTree> element) {
    if (ControlsWithOuterForms() >= MaxControls) {
        throw std::length_error("Too many controls");
    }
    const TElementInUse made(MakeElement(std::move(element)));
    QWidget& control = made->Control();
    made->SetLanguage(GetLanguage());
    const TTree& tree = made->Tree();
    for (int i = 0; made->Viewer() && i < tree.Count(TTreeRelation::Attributes); ++i) {
        ApplyAttribute(control, tree.Attr(i).Name(), tree.Attr(i).AsString());
    }
    if (!made->Viewer()) {
        return nullptr;
    }
    made->Configured();
    FConfiguration->Extend(control.geometry());
    return &control;
}

std::size_t TFormViewer::ControlsWithOuterForms() const {
    std::size_t count = 0;
    for (const QWidget* widget = this; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        if (const auto* viewer = dynamic_cast<const TFormViewer*>(widget)) {
            count += viewer->FElements->Count();
        }
    }
    return count;
}

TFormElement& TFormViewer::MakeElement(std::unique_ptr<TTree> tree) {
    const TElementTypes& types = TSuperFormEngine::Instance().ElementTypes();
    const TElementTypes::TFactory factory = types.Find(ElementAttribute(*tree, "Token"));
    TFormElement& element = *(factory ? factory : types.Find("Panel"))(*this);
    element.Prepare(*tree);
    tree->SetName(ElementAttribute(*tree, "TokenCounter"));
    element.Control().setObjectName(ToQString(tree->Name()));
    element.FTree = std::move(tree);
    FElements->Add(element);
    Place(element, *this);
    element.Control().show();
    return element;
}

void TFormViewer::ApplyAttribute(QWidget& control, std::string_view name, const std::string& value) {
    TFormElement* element = FindElement(control);
    if (!element) {
        return;
    }
    const TElementInUse use(*element);
    if (name == "Container") {
        SetContainer(*element, value);
    } else if (const TAttribute attribute = ReadAttribute(name, value); !ApplyGeometry(control, attribute)) {
        element->ApplyAttribute(attribute);
    }
}

void TFormViewer::SetControlProperty(std::string_view name, std::string_view property, const std::string& value) {
    if (QWidget* control = FindControlByName(name)) {
        ApplyAttribute(*control, property, value);
    }
}

/// False for an attribute that has nothing to do with it.
bool TFormViewer::ApplyGeometry(QWidget& control, const TAttribute& attribute) {
    if (attribute.Name == "Visible") {
        control.setVisible(attribute.IsOn);
        return true;
    }
    const auto* dimension = std::ranges::find(Dimensions, attribute.Name, [](const auto& row) { return row.first; });
    if (dimension == std::end(Dimensions)) {
        return false;
    }
    FAnchors->Align(control);
    QRect bounds = control.geometry();
    (bounds.*dimension->second)(ClampPixels(GetOffset(attribute.Name) + ToPixels(attribute.Value)));
    control.setGeometry(bounds);
    return true;
}

/// Refuses the control itself, a control inside it and one that would nest too deep, before a picture box becomes a
/// panel. That panel takes a container of its own, so the one that results is checked again.
void TFormViewer::SetContainer(TFormElement& element, std::string_view name) {
    const QWidget& control = element.Control();
    TFormElement* named = FElements->FindByAttribute("Name", name);
    if (named && &named->Control() == &control) {
        return;
    }
    if (named && named->Kind() == TElementKind::Graphic) {
        throw std::invalid_argument("Invalid container: " + std::string(name));
    }
    if (!MayHold(named ? named->Control() : *this, control)) {
        return;
    }
    QWidget* container = ResolveContainer(named);
    if (container && element.Viewer() && container != control.parent() && MayHold(*container, control)) {
        Place(element, *container);
    }
}

bool TFormViewer::MayHold(const QWidget& container, const QWidget& control) const {
    return !control.isAncestorOf(&container) &&
           LevelsAround(container) + LevelsInside(*FElements, control) < MaxNesting;
}

QWidget* TFormViewer::ResolveContainer(TFormElement* named) {
    if (!named) {
        return this;
    }
    return named->Kind() == TElementKind::Picture ? ReplaceByPanel(*named) : &named->Control();
}

/// The panel's own container may be a picture box in turn.
QWidget* TFormViewer::ReplaceByPanel(TFormElement& picture) {
    const TRunStep step(0);
    if (!step.IsAllowed()) {
        return nullptr;
    }
    std::unique_ptr<TTree> panel = CopyElementTree(picture.Tree());
    panel->Attr("Token").SetString("Panel");
    panel->Attr("Caption").SetString(" ");
    DeleteControl(picture.Control());
    return CreateControl(std::move(panel));
}

void TFormViewer::Place(TFormElement& element, QWidget& container) {
    QWidget& control = element.Control();
    if (control.parent() != &container) {
        const QRect bounds = control.geometry();
        const bool isShown = !control.isHidden();
        control.setParent(&container);
        control.setGeometry(bounds);
        control.setVisible(isShown);
        FAnchors->Rebase(control);
    }
    if (element.Kind() == TElementKind::Graphic) {
        StackGraphic(*FElements, control);
    }
}

void TFormViewer::DeleteControl(QWidget& control) {
    if (TFormElement* element = FindElement(control)) {
        for (QWidget* inner : ControlsIn(control)) {
            DeleteControl(*inner);
        }
        Forget(*element);
        Discard(*element);
    }
}

void TFormViewer::Forget(TFormElement& element) {
    FElements->Remove(element);
    FAnchors->Remove(element.Control());
    element.FViewer = nullptr;
}

/// Out of the form, the control is safe from the end of its container. The last use to end has it freed.
void TFormViewer::Discard(TFormElement& element) {
    const TElementInUse use(element);
    element.FDiscarded = true;
    element.Control().setParent(&TSuperFormEngine::Instance().Attic());
}
