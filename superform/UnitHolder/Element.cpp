#include "superform/TElementTypes.h"
#include "superform/TFormElement.h"
#include "superform/UnitFormViewer/TFormViewer.h"
#include "superform/UnitHolder/THolder.h"

namespace {

class THolderElement final : public TComponentElementOf<THolder> {
public:
    explicit THolderElement(TFormViewer& viewer) : TComponentElementOf(viewer) {
        Control().OnBeforeClose = [this](THolder&, bool& avoidFree) {
            avoidFree = true;  // the form deletes it, together with its element
            RequestDelete();
        };
    }

    void ApplyAttribute(const TAttribute& attribute) override {
        static const TAttributeTable<THolderElement> table{
            {"Definition", [](auto& self, const auto& a) { self.Control().SetDefinition(a.Value); }},
            {"BackColor", ApplyBackColor},
            {"Border", ApplyBorder},
            {"TabStop", ApplyTabStop},
        };
        table.Apply(*this, attribute);
    }

    /// The definition may come before the place, as it does when a script asks for a holder in a selected region.
    void Configured() override { Control().StoreGeometry(); }
};

}  // namespace

void RegisterHolderElement(TElementTypes& types) {
    types.Register<THolderElement>("Holder");
}
