#include <cmath>
#include <vector>

#include "components/UnitFormEditor/PageComps.h"
#include "components/UnitFormEditor/TFormTargetDevice.h"
#include "components/UnitFormEditor/TSuperDocument.h"
#include "core/UnitUtils/Strings.h"

void TPageCompGrid::DeclareProperties() {
    TPageComp::DeclareProperties();
    AddArea("Area");
    AddBool("AutoSize", true);
    AddString("Resource");
    AddFont("HeaderFont");
    AddFont("Font");
    AddBrush("Brush", "bsClear");
    AddPen("Pen", "psClear");
    AddBool("AdjustFontSize", false);
    AddString("BorderWidth", "1");
    AddString("RowHeight", "6");
}

namespace {

/// The layout of one grid while it prints, in document units. Its labels are private nodes that are rewritten in
/// place for every row.
class TGridLayout {
public:
    TGridLayout(TFormTargetDevice& device, TXmlDoc& node, TXmlDoc& grid)
        : FDevice(device),
          FNode(node),
          FGrid(grid),
          FArea(TPageComp::ReadArea(node, "Area")),
          FRowHeight(TPageComp::ReadInteger(node, "RowHeight")),
          FAutoSize(TPageComp::ReadBool(node, "AutoSize") && device.CanStartPage()),
          FStart(device.FlowStart(node)),
          FTop(device.PageInfo.ClientTop),
          FBottom(device.PageInfo.ClientBottom) {
        FY = FStart;
        FLimit = FAutoSize ? FBottom : FArea.Bottom;
        MakeLabels();
    }

    void Print() {
        PrintHeader();
        for (const TXmlDoc& row : FGrid.Peek("Rows").Children()) {
            if (!NextRow(true)) {
                if (!FAutoSize) {
                    break;
                }
                FDevice.StartPage();
                FConsumed += FBottom - FArea.Top - FY;
                FY = FTop - FArea.Top;
                PrintHeader();
                if (!NextRow(true)) {
                    break;  // not even one row fits a page
                }
            }
            DrawRow(row, "C");
        }
        MoveWhatFollows();
    }

private:
    void MakeLabels() {
        int n = 0;
        for (const TXmlDoc& column : FGrid.Peek("Columns").Children()) {
            TXmlDoc& label = FLabels.AddChild("Label");
            label.Item("Visible").SetAttributeText("Value", "1");
            label.Item("Alignment").SetAttributeText("Value", column.PeekAttributeText("Alignment"));
            for (const char* copied : {"Brush", "Pen", "AdjustFontSize", "BorderWidth"}) {
                label.AddCopy(FNode.Peek(copied));
            }
            FHeader.SetAttributeText("C" + std::to_string(++n), column.PeekAttributeText("Caption"));
            FWidths.push_back(ParseInt64(column.PeekAttributeText("Width")).value_or(0));
        }
        FGridWidth = std::max<std::int64_t>(1, ParseInt64(FGrid.PeekAttributeText("Width")).value_or(0));
    }

    bool NextRow(bool advance) {
        if (advance) {
            FY += FRowHeight;
        }
        if (FArea.Top + FY + FRowHeight >= FLimit) {
            return false;
        }
        FConsumed += FRowHeight;
        std::int64_t left = FArea.Left;
        int n = 0;
        for (TXmlDoc& label : FLabels.Children()) {
            const std::int64_t width = static_cast<std::int64_t>(
                std::llround(static_cast<double>(FArea.Width()) * static_cast<double>(FWidths[n++]) / FGridWidth));
            TXmlDoc& area = label.Item("Area");
            area.SetAttributeText("Left", std::to_string(left));
            area.SetAttributeText("Top", std::to_string(FArea.Top + FY));
            area.SetAttributeText("Right", std::to_string(left + width));
            area.SetAttributeText("Bottom", std::to_string(FArea.Top + FY + FRowHeight));
            label.Item("Visible").SetAttributeText("Value", left + width <= FArea.Right && width != 0 ? "1" : "0");
            left += width;
        }
        return true;
    }

    void SetFonts(std::string_view font) {
        for (TXmlDoc& label : FLabels.Children()) {
            label.DeleteChild("Font");
            label.AddCopy(FNode.Peek(font)).SetName("Font");
        }
    }

    void PrintHeader() {
        SetFonts("HeaderFont");
        if (NextRow(false)) {
            DrawRow(FHeader, "C");
        }
        SetFonts("Font");
    }

    void DrawRow(const TXmlDoc& row, std::string_view prefix) {
        const TPageComp& labelKind = TPageCompLibrary::Instance().FindByType("Label")->GetPrototype();
        int n = 0;
        for (TXmlDoc& label : FLabels.Children()) {
            label.Item("Caption").SetAttributeText("Value",
                                                   row.PeekAttributeText(std::string(prefix) + std::to_string(++n)));
            labelKind.Render(FDevice, label);
        }
    }

    void MoveWhatFollows() { FDevice.MoveWhatFollows(FNode, FArea, FStart, FConsumed, true); }

    TFormTargetDevice& FDevice;
    TXmlDoc& FNode;
    TXmlDoc& FGrid;
    TPageArea FArea;
    std::int64_t FRowHeight;
    bool FAutoSize;
    std::int64_t FStart;
    std::int64_t FTop;
    std::int64_t FBottom;
    std::int64_t FY = 0;
    std::int64_t FLimit = 0;
    std::int64_t FConsumed = 0;
    std::int64_t FGridWidth = 1;
    std::vector<std::int64_t> FWidths;
    TXmlDoc FLabels{"Labels"};
    TXmlDoc FHeader{"Header"};
};

}  // namespace

void TPageCompGrid::Render(TFormTargetDevice& device, TXmlDoc& node) const {
    if (!ReadBool(node, "Visible")) {
        return;
    }
    const auto text =
        AnswerAs<std::string>(device.Document().QueryResource(ReadString(node, "Resource"), TValueType::Grid));
    if (!text) {
        return;
    }
    TXmlDoc grid;
    grid.TryLoadFromString(*text);
    TGridLayout(device, node, grid).Print();
}
