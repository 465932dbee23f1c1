#include "platform/desktop/chart/TChart.h"
#include "superform/UnitDataFormGrid/Registration.h"
#include "superform/UnitDataFormGrid/TDataFormGrid.h"
#include "superform/UnitSuForm/TSuperFormMacro.h"
#include "superform/UnitSuForm/TSuperFormMacros.h"

namespace {

enum class TGridCommand { New, Save, Delete, PopulateChart };

constexpr std::pair<std::string_view, TGridCommand> CommandTags[] = {
    {"GridNewRecord", TGridCommand::New},
    {"GridSaveRecord", TGridCommand::Save},
    {"GridDeleteRecord", TGridCommand::Delete},
    {"GridPopulateChart", TGridCommand::PopulateChart},
};

void Run(TGridCommand command, const TFormViewer& viewer, std::string_view gridName, std::string_view chartName) {
    auto* grid = dynamic_cast<TDataFormGrid*>(viewer.FindControlByName(gridName));
    if (!grid) {
        return;
    }
    switch (command) {
    case TGridCommand::New: return grid->NewRecord();
    case TGridCommand::Save: return grid->SaveRecord();
    case TGridCommand::Delete: return grid->DeleteSelectedRecord();
    case TGridCommand::PopulateChart:
        if (auto* chart = dynamic_cast<TChart*>(viewer.FindControlByName(chartName))) {
            grid->PopulateChart(*chart);
        }
    }
}

template <TGridCommand Command>
class TDataGridMacro final : public TSuperFormMacro {
public:
    void Execute() override { Run(Command, *Viewer(), MacroArgs().Value("Grid"), MacroArgs().Value("Chart")); }
};

using TDataGridNewRecord = TDataGridMacro<TGridCommand::New>;
using TDataGridSaveRecord = TDataGridMacro<TGridCommand::Save>;
using TDataGridDeleteRecord = TDataGridMacro<TGridCommand::Delete>;
using TDataGridChartPopulator = TDataGridMacro<TGridCommand::PopulateChart>;

class TDataGridScriptCommands final : public TSuperFormMacroScriptCommand {
public:
    void ExecuteNode(const TXmlDoc& node) override {
        for (const auto& [tag, command] : CommandTags) {
            if (tag == node.Name()) {
                Run(command, *Viewer(), node.PeekAttributeText("Grid"), node.PeekAttributeText("Chart"));
            }
        }
    }
};

}  // namespace

void RegisterDataGridMacros() {
    RegisterSuperFormMacro<TDataGridNewRecord>("DataGridNewRecord");
    RegisterSuperFormMacro<TDataGridSaveRecord>("DataGridSaveRecord");
    RegisterSuperFormMacro<TDataGridDeleteRecord>("DataGridDeleteRecord");
    RegisterSuperFormMacro<TDataGridChartPopulator>("DataGridChartPopulator");
    RegisterSuperFormMacro<TDataGridScriptCommands>("Script.GridNewRecord", "Script.GridSaveRecord",
                                                    "Script.GridDeleteRecord", "Script.GridPopulateChart");
}
