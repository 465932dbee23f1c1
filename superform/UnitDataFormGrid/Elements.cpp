#include "superform/TElementTypes.h"
#include "superform/TFormElement.h"
#include "superform/UnitDataFormGrid/Registration.h"
#include "superform/UnitDataFormGrid/TDataFormGrid.h"
#include "superform/UnitDataFormGrid/TSuperChart.h"
#include "superform/UnitFormViewer/TFormViewer.h"

namespace {

class TDataFormGridElement final : public TComponentElementOf<TDataFormGrid> {
public:
    explicit TDataFormGridElement(TFormViewer& viewer) : TComponentElementOf(viewer) {
        Control().OnControlEvent = [this](std::string_view eventName) { FireEvent(eventName); };
    }

    void ApplyAttribute(const TAttribute& attribute) override {
        static const TAttributeTable<TDataFormGridElement> table{
            {"Definition", [](auto& self, const auto& a) { self.Control().SetDefinition(a.Value); }},
            {"BackColor", ApplyBackColor},
            {"Show Toolbar", [](auto& self, const auto& a) { self.Control().SetShowToolbar(a.IsOn); }},
            {"Show Docker", [](auto& self, const auto& a) { self.Control().SetShowDocker(a.IsOn); }},
            {"TabStop", ApplyTabStop},
        };
        table.Apply(*this, attribute);
    }

    TValueAnswer QueryValue(const TValueQuery& query) override { return Control().QueryValue(query); }

    void Call(std::string_view command, const TXmlDoc& params, TXmlDoc& result) override {
        Control().Call(command, params, result);
    }
};

class TChartElement final : public TElementOf<TSuperChart> {
public:
    explicit TChartElement(TFormViewer& viewer) : TElementOf(viewer, {400, 250}) {}

    void ApplyAttribute(const TAttribute& attribute) override {
        static const TAttributeTable<TChartElement> table{
            {"BackColor", ApplyBackColor},
            {"Border", ApplyBorder},
            {"View3D", [](auto& self, const auto& a) { self.Control().SetView3D(a.IsOn); }},
            {"TabStop", ApplyTabStop},
        };
        table.Apply(*this, attribute);
    }

    TValueAnswer QueryValue(const TValueQuery& query) override { return Control().QueryValue(query); }
};

}  // namespace

void RegisterDataGridElements(TElementTypes& types) {
    types.Register<TDataFormGridElement>("DataFormGrid");
    types.Register<TChartElement>("Chart");
}
