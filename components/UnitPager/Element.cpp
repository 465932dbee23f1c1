#include "components/UnitPager/Registration.h"
#include "components/UnitPager/TPager.h"
#include "superform/Attributes.h"
#include "superform/TElementTypes.h"
#include "superform/TFormElement.h"
#include "superform/UnitFormViewer/TFormViewer.h"

namespace {

class TPagerElement final : public TComponentElementOf<TPager> {
public:
    explicit TPagerElement(TFormViewer& viewer) : TComponentElementOf(viewer) {}

    void ApplyAttribute(const TAttribute& attribute) override {
        static const TAttributeTable<TPagerElement> table{
            {"Component", [](auto& self, auto& a) { self.Control().SetComponentKind(a.Value); }},
            {"AutoPlay", [](auto& self, auto& a) { self.Control().SetAutoPlay(a.IsOn); }},
            {"BackColor", ApplyBackColor},
            {"TabStop", ApplyTabStop},
        };
        table.Apply(*this, attribute);
    }

    TValueAnswer QueryValue(const TValueQuery& query) override { return Control().QueryValue(query); }
};

}  // namespace

void RegisterPagerElement(TElementTypes& types) {
    types.Register<TPagerElement>("Pager");
}
