#include <algorithm>

#include "components/UnitFormEditor/PageComps.h"
#include "components/UnitFormEditor/TFormTargetDevice.h"
#include "components/UnitFormEditor/TSuperDocument.h"
#include "core/UnitImageCenter/Pictures.h"

void TPageCompPager::DeclareProperties() {
    TPageComp::DeclareProperties();
    AddArea("Area");
    AddBool("AutoSize", true);
    AddString("CopyMode", "cmSrcCopy");
    AddString("Resource");
    AddString("ImagesPerLine", "0");
    AddString("RowHeight", "0");
    AddString("BorderWidth", "1");
}

namespace {

/// The layout of a pager's pictures while they print, in document units: cell by cell across the area and then a row
/// further down, or down the area in one column when it is narrower than high. One private image node draws every
/// cell, its area and picture rewritten in place.
class TPagerLayout {
public:
    TPagerLayout(TFormTargetDevice& device, const TXmlDoc& node, const TXmlDoc& items)
        : FDevice(device),
          FNode(node),
          FItems(items),
          FArea(TPageComp::ReadArea(node, "Area")),
          FStart(device.FlowStart(node)),
          FFlows(TPageComp::ReadString(node, "Group") == "Detail" && device.CanStartPage()),
          FAutoSize(TPageComp::ReadBool(node, "AutoSize")),
          FTop(device.PageInfo.ClientTop),
          FBottom(device.PageInfo.ClientBottom) {
        const auto count = static_cast<std::int64_t>(items.ChildCount());
        const std::int64_t perLine = TPageComp::ReadInteger(node, "ImagesPerLine");
        FPerLine = perLine > 0 ? std::min(count, perLine) : count;
        const std::int64_t rowHeight = TPageComp::ReadInteger(node, "RowHeight");
        FRowHeight = rowHeight > 0 ? rowHeight : 0;
        FImage.Item("Visible").SetAttributeText("Value", "1");
        FImage.AddCopy(node.Peek("CopyMode"));
        const std::string& border = TPageComp::ReadString(node, "BorderWidth");
        FImage.Item("BorderWidth").SetAttributeText("Value", border.empty() ? "1" : border);
        TXmlDoc& resource = FImage.Item("Resource");
        resource.SetAttributeText("Type", "Picture");
        resource.SetData(&FPicture);
    }

    void Print() {
        if (FArea.Width() <= 0 || FArea.Height() <= 0) {
            return;
        }
        if (FArea.Width() < FArea.Height()) {
            PrintDownwards();
        } else {
            PrintAcross();
        }
    }

private:
    struct TCell {
        std::int64_t Left, Top, Right, Bottom;
    };

    /// One column of as many cells as there are pictures, or as ImagesPerLine allows, that fills the area's height;
    /// further pictures are left out. The column is RowHeight wide, or as wide as the area when RowHeight is 0, and
    /// never wider than the area.
    void PrintDownwards() {
        const std::int64_t height = FArea.Height() / FPerLine;
        const std::int64_t width = FRowHeight > 0 ? FRowHeight : FArea.Width();
        TCell cell{FArea.Left, FArea.Top + FStart, FArea.Left + width, FArea.Top + FStart + height};
        std::int64_t consumed = height;
        if (!FitFirst(cell, consumed)) {
            return;
        }
        const std::int64_t bottom = FArea.Bottom + (cell.Top - FArea.Top);  // the area, moved where the column starts
        for (const TXmlDoc& item : FItems.Children()) {
            Draw(item, {cell.Left, cell.Top, std::min(cell.Right, FArea.Right), std::min(cell.Bottom, bottom)});
            cell.Top += height;
            cell.Bottom += height;
            if (cell.Top >= bottom) {
                break;
            }
        }
        FDevice.MoveWhatFollows(FNode, FArea, FStart, consumed, false);  // a column stays within its area
    }

    /// Rows of ImagesPerLine cells (all pictures in one when it is 0), each RowHeight high (the area's height when it
    /// is 0). With AutoSize the rows go on below the area, and over further pages of the body.
    void PrintAcross() {
        const std::int64_t width = FArea.Width() / FPerLine;
        const std::int64_t height = FRowHeight > 0 ? FRowHeight : FArea.Height();
        TCell cell{FArea.Left, FArea.Top + FStart, FArea.Left + width, FArea.Top + FStart + height};
        std::int64_t consumed = height;
        if (!FitFirst(cell, consumed)) {
            return;
        }
        const std::int64_t bottom = FArea.Bottom + (cell.Top - FArea.Top);
        std::int64_t inRow = 0;
        int left = FItems.ChildCount();
        for (const TXmlDoc& item : FItems.Children()) {
            Draw(item, {cell.Left, cell.Top, std::min(cell.Right, FArea.Right), cell.Bottom});
            if (--left == 0) {
                break;
            }
            if (++inRow < FPerLine) {
                cell.Left += width;
                cell.Right += width;
            } else {
                inRow = 0;
                cell = {FArea.Left, cell.Top + height, FArea.Left + width, cell.Bottom + height};
                if (!FAutoSize && cell.Bottom > bottom) {
                    break;
                }
                if (FAutoSize && FFlows && FBottom < cell.Bottom && !NextPage(cell, consumed)) {
                    break;
                }
                consumed += height;
            }
            if (cell.Left >= FArea.Right) {
                break;
            }
        }
        FDevice.MoveWhatFollows(FNode, FArea, FStart, consumed, false);
    }

    /// The first cell moves to the next page when it does not fit above the footer. False when it fits no page.
    bool FitFirst(TCell& cell, std::int64_t& consumed) {
        return !(FFlows && FBottom < cell.Bottom) || NextPage(cell, consumed);
    }

    /// Moves the cell to the top of the body on a new page; the room left below it on this one counts as taken.
    /// False, and no page started, when the cell is higher than the body: no page could hold it.
    bool NextPage(TCell& cell, std::int64_t& consumed) {
        const std::int64_t height = cell.Bottom - cell.Top;
        if (FTop + height > FBottom) {
            return false;
        }
        FDevice.StartPage();
        consumed += FBottom - cell.Top;
        cell.Top = FTop;
        cell.Bottom = FTop + height;
        return true;
    }

    void Draw(const TXmlDoc& item, const TCell& cell) {
        if (cell.Right <= cell.Left || cell.Bottom <= cell.Top) {
            return;  // a cell of no size shows nothing, and its picture need not be read
        }
        std::optional<QImage> picture = LoadBitmapFromText(item.Peek("Image").Text());
        if (!picture || picture->isNull()) {
            return;  // a picture that does not decode is skipped
        }
        FPicture = std::move(*picture);
        TXmlDoc& area = FImage.Item("Area");
        area.SetAttributeText("Left", std::to_string(cell.Left));
        area.SetAttributeText("Top", std::to_string(cell.Top));
        area.SetAttributeText("Right", std::to_string(cell.Right));
        area.SetAttributeText("Bottom", std::to_string(cell.Bottom));
        TPageCompLibrary::Instance().FindByType("Image")->GetPrototype().Render(FDevice, FImage);
    }

    TFormTargetDevice& FDevice;
    const TXmlDoc& FNode;
    const TXmlDoc& FItems;
    TPageArea FArea;
    std::int64_t FStart;
    bool FFlows;
    bool FAutoSize;
    std::int64_t FTop;
    std::int64_t FBottom;
    std::int64_t FPerLine = 1;
    std::int64_t FRowHeight = 0;
    QImage FPicture;
    TXmlDoc FImage{"Image"};
};

}  // namespace

void TPageCompPager::Render(TFormTargetDevice& device, TXmlDoc& node) const {
    if (!ReadBool(node, "Visible")) {
        return;
    }
    const auto text =
        AnswerAs<std::string>(device.Document().QueryResource(ReadString(node, "Resource"), TValueType::Pager));
    if (!text) {
        return;
    }
    TXmlDoc answer;
    answer.TryLoadFromString(*text);
    const TXmlDoc& items = answer.Peek("Items");
    if (items.ChildCount() == 0) {
        return;  // no pictures: nothing printed, and what follows stays where it is
    }
    TPagerLayout(device, node, items).Print();
}
