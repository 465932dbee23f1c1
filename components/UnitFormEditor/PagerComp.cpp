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

/// Row heights and column widths beyond this many document units are taken as this: far beyond any page, and far
/// from where the sums of the layout could overflow.
constexpr std::int64_t MaxLength = 1'000'000'000;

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
          FTop(device.PageInfo.ClientTop),
          FBottom(device.PageInfo.ClientBottom),
          // A body of no height holds no row: the pager then stays in its area, as what every page carries does.
          FFlows(TPageComp::ReadString(node, "Group") == "Detail" && device.CanStartPage() && FBottom > FTop),
          FAutoSize(TPageComp::ReadBool(node, "AutoSize") && FFlows) {
        const auto count = static_cast<std::int64_t>(items.ChildCount());
        const std::int64_t perLine = TPageComp::ReadInteger(node, "ImagesPerLine");
        FPerLine = perLine > 0 ? std::min(count, perLine) : count;
        FRowHeight = std::clamp<std::int64_t>(TPageComp::ReadInteger(node, "RowHeight"), 0, MaxLength);
        FImage.Item("Visible").SetAttributeText("Value", "1");
        FImage.AddCopy(node.Peek("CopyMode"));
        const std::string& border = TPageComp::ReadString(node, "BorderWidth");
        FImage.Item("BorderWidth").SetAttributeText("Value", border.empty() ? "1" : border);
        TXmlDoc& resource = FImage.Item("Resource");
        resource.SetAttributeText("Type", "Picture");
        resource.SetData(&FPicture);
    }

    void Print() {
        const auto far = [](std::int64_t coordinate) { return coordinate < -MaxLength || coordinate > MaxLength; };
        if (far(FArea.Left) || far(FArea.Top) || far(FArea.Right) || far(FArea.Bottom) || FArea.Width() <= 0) {
            return;  // no room for a picture, or none on any page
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
        std::int64_t consumed = 0;
        Place(cell, consumed);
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
    /// is 0). A row that passes the footer goes on the next page of the body; with AutoSize the rows go on below the
    /// area, without it they stop where the area's height is used up.
    void PrintAcross() {
        const std::int64_t width = FArea.Width() / FPerLine;
        const std::int64_t height = FRowHeight > 0 ? FRowHeight : FArea.Height();
        if (width <= 0 || height <= 0) {
            return;  // cells of no size show nothing
        }
        TCell cell{FArea.Left, FArea.Top + FStart, FArea.Left + width, FArea.Top + FStart + height};
        std::int64_t consumed = 0;
        Place(cell, consumed);
        std::int64_t laid = height;  // the height of the rows so far, as if they all stood on one page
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
                laid += height;
                if (!FAutoSize && laid > FArea.Height()) {
                    break;
                }
                cell = {FArea.Left, cell.Top + height, FArea.Left + width, cell.Top + 2 * height};
                Place(cell, consumed);
            }
            if (cell.Left >= FArea.Right) {
                break;
            }
        }
        FDevice.MoveWhatFollows(FNode, FArea, FStart, consumed, false);
    }

    /// Counts a new row, or the first cell of a column, as consumed, after moving it to the top of the body on a new
    /// page when it passes the footer; the room left below it on this page then counts as taken too. A cell taller
    /// than the body has a page of its own, cut at the footer.
    void Place(TCell& cell, std::int64_t& consumed) {
        if (FFlows && FBottom < cell.Bottom) {
            const std::int64_t height = cell.Bottom - cell.Top;
            if (cell.Top > FTop) {  // at the top of the body already, a new page would hold no more of it
                FDevice.StartPage();
                consumed += std::max<std::int64_t>(0, FBottom - cell.Top);
                cell.Top = FTop;
            }
            cell.Bottom = std::min(cell.Top + height, FBottom);
        }
        consumed += cell.Bottom - cell.Top;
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
    std::int64_t FTop;
    std::int64_t FBottom;
    bool FFlows;
    bool FAutoSize;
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
