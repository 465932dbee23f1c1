#include "components/UnitFormEditor/PageComps.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "components/UnitFormEditor/TFormTargetDevice.h"
#include "components/UnitFormEditor/TSuperDocument.h"
#include "components/UnitRichEditUtils.h"
#include "core/UnitEncode/Encodings.h"
#include "core/UnitUtils/Strings.h"
#include "platform/desktop/richedit/FormatRange.h"
#include "platform/desktop/richedit/TRichEdit.h"

namespace {

/// A box of the page in device pixels, after the flow of the body.
QRect FlowingArea(TFormTargetDevice& device, const TXmlDoc& node, const TPageArea& area) {
    QRect rect = device.MapArea(area);
    device.ApplyFlowOffset(node, rect);
    return rect;
}

TPageArea Inset(TPageArea area, std::int64_t by) {
    return {area.Left + by, area.Top + by, area.Right - by, area.Bottom - by};
}

void DrawBox(TFormTargetDevice& device, const TXmlDoc& node) {
    const QRect rect = FlowingArea(device, node, TPageComp::ReadArea(node, "Area"));
    QPainter& canvas = device.Canvas();
    TPageComp::ApplyBrush(canvas, node, "Brush");
    TPageComp::ApplyPen(canvas, node, "Pen");
    canvas.drawRect(rect);
}

/// The text's size in a font, in the font's pixels.
QSizeF TextSize(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

bool Fits(const QFont& font, const QString& text, const QRect& rect) {
    const QSizeF size = TextSize(font, text);
    return size.width() <= rect.width() && size.height() <= rect.height();
}

/// The largest size from the font's own down to 1 point at which the text fits the rectangle; 1 when none does.
void ShrinkToFit(QFont& font, int points, int dpiY, const QString& text, const QRect& rect) {
    const auto pixels = [dpiY](int size) { return std::max(1, size * dpiY / 72); };
    font.setPixelSize(pixels(points));
    if (points < 2 || Fits(font, text, rect)) {
        return;
    }
    int low = 1;  // the answer when nothing larger fits
    int high = points - 1;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        font.setPixelSize(pixels(middle));
        if (Fits(font, text, rect)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    font.setPixelSize(pixels(low));
}

QPoint AlignmentShift(std::string_view alignment, const QRect& rect, QSizeF text) {
    const auto shift = [&](std::string_view start, std::string_view middle, std::string_view end, double room) {
        if (alignment.find(start) != std::string_view::npos) {
            return 0;
        }
        if (alignment.find(middle) != std::string_view::npos) {
            return static_cast<int>(std::floor(room / 2));
        }
        return alignment.find(end) != std::string_view::npos ? static_cast<int>(std::floor(room)) : 0;
    };
    return {shift("Left", "Center", "Right", rect.width() - text.width()),
            shift("Top", "Middle", "Bottom", rect.height() - text.height())};
}

/// The Windows copy modes that a component may name. Pictures are drawn as plain copies whatever the mode.
constexpr std::string_view CopyModes[] = {
    "cmBlackness", "cmDstInvert", "cmMergeCopy", "cmMergePaint", "cmNotSrcCopy", "cmNotSrcErase", "cmPatCopy",
    "cmPatInvert", "cmPatPaint",  "cmSrcAnd",    "cmSrcCopy",    "cmSrcErase",   "cmSrcInvert",   "cmSrcPaint",
    "cmWhiteness"};

std::string_view CopyModeOf(std::string_view text) {
    const auto* mode = std::ranges::find(CopyModes, text);
    return mode == std::end(CopyModes) ? "cmSrcCopy" : *mode;
}

}  // namespace

void TPageCompRect::DeclareProperties() {
    TPageComp::DeclareProperties();
    AddBrush("Brush");
    AddPen("Pen");
    AddArea("Area");
}

void TPageCompRect::Render(TFormTargetDevice& device, TXmlDoc& node) const {
    if (ReadBool(node, "Visible")) {
        DrawBox(device, node);
    }
}

void TPageCompLine::DeclareProperties() {
    TPageComp::DeclareProperties();
    AddPen("Pen");
    AddArea("Area");
}

void TPageCompLine::Render(TFormTargetDevice& device, TXmlDoc& node) const {
    if (!ReadBool(node, "Visible")) {
        return;
    }
    const QRect rect = FlowingArea(device, node, ReadArea(node, "Area"));
    ApplyPen(device.Canvas(), node, "Pen");
    device.Canvas().drawLine(rect.topLeft(), rect.bottomRight() + QPoint(1, 1));
}

void TPageCompLabel::DeclareProperties() {
    TPageComp::DeclareProperties();
    AddBrush("Brush", "bsClear");
    AddPen("Pen", "psClear");
    AddArea("Area");
    AddBool("AdjustFontSize", true);
    AddFont("Font");
    AddString("Caption", "Label");
    AddString("Resource");
    AddString("Alignment", "alLeftTop");
    AddString("BorderWidth");
}

void TPageCompLabel::Render(TFormTargetDevice& device, TXmlDoc& node) const {
    if (!ReadBool(node, "Visible")) {
        return;
    }
    DrawBox(device, node);
    const std::string resource = ReadString(node, "Resource");
    const std::string text = resource.empty()
                                 ? ReadString(node, "Caption")
                                 : AnswerAs<std::string>(device.Document().QueryResource(resource, TValueType::String))
                                       .value_or(std::string());
    if (text.empty()) {
        return;
    }
    const QRect rect = FlowingArea(device, node, Inset(ReadArea(node, "Area"), ReadInteger(node, "BorderWidth")));
    QPainter& canvas = device.Canvas();
    canvas.setBrush(Qt::NoBrush);
    const int dpiY = device.Dpi().height();
    ApplyFont(canvas, node, "Font", dpiY);
    const QString shown = QString::fromUtf8(text);
    QFont font = canvas.font();
    if (ReadBool(node, "AdjustFontSize")) {
        ShrinkToFit(font, ReadFont(node, "Font").Size, dpiY, shown, rect);
        canvas.setFont(font);
    }
    const QPoint at = rect.topLeft() + AlignmentShift(ReadString(node, "Alignment"), rect, TextSize(font, shown));
    canvas.save();
    canvas.setClipRect(rect, Qt::IntersectClip);
    canvas.drawText(QPointF(at.x(), at.y() + QFontMetricsF(font).ascent()), shown);
    canvas.restore();
}

void TPageCompImage::DeclareProperties() {
    TPageComp::DeclareProperties();
    AddArea("Area");
    AddString("CopyMode", "cmSrcCopy");
    AddString("Resource");
}

void TPageCompImage::Render(TFormTargetDevice& device, TXmlDoc& node) const {
    if (!ReadBool(node, "Visible")) {
        return;
    }
    const QRect rect = FlowingArea(device, node, Inset(ReadArea(node, "Area"), ReadInteger(node, "BorderWidth")));
    device.CopyMode = CopyModeOf(ReadString(node, "CopyMode"));
    const TXmlDoc& resource = node.Peek("Resource");
    QImage picture;
    if (resource.PeekAttributeText("Type") == "Picture" && resource.Data()) {
        picture = *static_cast<const QImage*>(resource.Data());
    } else if (auto found = AnswerAs<QImage>(
                   device.Document().QueryResource(resource.PeekAttributeText("Value"), TValueType::Picture))) {
        picture = std::move(*found);
    }
    if (picture.isNull() || rect.isEmpty()) {
        return;
    }
    const double scale = std::min(static_cast<double>(rect.height()) / picture.height(),
                                  static_cast<double>(rect.width()) / picture.width());
    const QSize fitted(static_cast<int>(picture.width() * scale), static_cast<int>(picture.height() * scale));
    const QRect target(rect.left() + (rect.width() - fitted.width()) / 2,
                       rect.top() + (rect.height() - fitted.height()) / 2, fitted.width(), fitted.height());
    QPainter& canvas = device.Canvas();
    canvas.save();
    canvas.setCompositionMode(QPainter::CompositionMode_Source);
    canvas.drawImage(target, picture.convertToFormat(QImage::Format_RGB888));
    canvas.restore();
}

void TPageCompText::DeclareProperties() {
    TPageComp::DeclareProperties();
    AddArea("Area");
    AddBool("AutoSize", true);
    AddString("Resource");
}

namespace {

/// Rich text in the canvas's pixels: the canvas records points, so every size becomes a pixel size of the printer.
void FontsInPixels(QTextDocument& document, int dpiY) {
    const auto pixels = [dpiY](double points) {
        return std::max(1, static_cast<int>(std::lround((points > 0 ? points : 10) * dpiY / 72)));
    };
    QFont standard = document.defaultFont();
    standard.setPixelSize(pixels(standard.pointSizeF()));
    std::vector<std::pair<QTextFragment, QTextCharFormat>> parts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            QTextCharFormat format = fragment.fragment().charFormat();
            QFont font = format.font();
            font.setPixelSize(pixels(font.pointSizeF()));
            format.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly);
            parts.emplace_back(fragment.fragment(), format);
        }
    }
    document.setDefaultFont(standard);
    QTextCursor cursor(&document);
    for (const auto& [part, format] : parts) {
        cursor.setPosition(part.position());
        cursor.setPosition(part.position() + part.length(), QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
}

}  // namespace

void TPageCompText::Render(TFormTargetDevice& device, TXmlDoc& node) const {
    if (!ReadBool(node, "Visible")) {
        return;
    }
    QRect rect = FlowingArea(device, node, ReadArea(node, "Area"));
    const auto value =
        AnswerAs<std::string>(device.Document().QueryResource(ReadString(node, "Resource"), TValueType::RichText));
    if (!value) {
        return;
    }
    const std::string bytes = TryDecodeText(*value, TEncoding::Detect).value_or(*value);
    TRichEdit memo(&device.Document());
    memo.hide();
    LoadRichTextStream(memo, bytes);
    QTextDocument& text = *memo.document();
    FontsInPixels(text, device.Dpi().height());
    QPainter* canvas = &device.Canvas();
    QPaintDevice& target = *canvas->device();
    const int characters = text.characterCount() - 1;
    if (!ReadBool(node, "AutoSize") || FormatRange(text, target, nullptr, rect, 0).End >= characters) {
        FormatRange(text, target, canvas, rect, 0);
        return;
    }
    const int top = device.MapY(device.PageInfo.ClientTop);
    const int bottom = device.MapY(device.PageInfo.ClientBottom);
    const QRect first(rect.left(), rect.top(), rect.width(), bottom - rect.top());
    TFormattedRange portion = FormatRange(text, target, canvas, first, 0);
    // A page that the text went on from counts as full, as the rows of a grid do: else what follows would move up by
    // the room below its last line, and could overlap the end of the text.
    double used = portion.Height;
    portion.Height = 0;  // the height of the last portion, when there is one after the first
    const int body = bottom - top;
    while (portion.End < characters && body > 0) {  // a body of no height takes no further pages
        used = first.height();
        device.StartPage();
        canvas = &device.Canvas();
        portion = FormatRange(text, *canvas->device(), canvas, QRect(rect.left(), top, rect.width(), body),
                              portion.End);
    }
    std::int64_t more = std::llround(used + portion.Height) + rect.top() - (rect.bottom() + 1);
    if (body > 0 && bottom < more + rect.bottom() + 1) {
        more -= ((more + rect.bottom() + 1 - bottom) + body - 1) / body * body;  // as many whole pages as it spanned
    }
    device.PageInfo.Offset += more;
}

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
        : FDevice(device), FNode(node), FGrid(grid), FArea(TPageComp::ReadArea(node, "Area")),
          FRowHeight(TPageComp::ReadInteger(node, "RowHeight")), FAutoSize(TPageComp::ReadBool(node, "AutoSize")),
          FStart(std::llround(static_cast<double>(device.PageInfo.Offset) / device.ScaleY)),
          FTop(device.PageInfo.ClientTop), FBottom(device.PageInfo.ClientBottom) {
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

    /// What follows the grid moves down by the room that the grid took beyond its area, on the page where it ended.
    void MoveWhatFollows() {
        std::int64_t more = FConsumed + FArea.Top - FArea.Bottom;
        if (more < 0) {
            return;
        }
        more += FStart;
        const std::int64_t body = FBottom - FTop;
        if (body > 0) {
            if (more > body) {
                more = (more - 1) % body + 1;  // less whole pages, as many as it spanned
            }
            if (FBottom < FArea.Bottom + more) {
                more -= body;
            }
        }
        FDevice.PageInfo.Offset = std::llround(static_cast<double>(more) * FDevice.ScaleY);
    }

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
    const auto text = AnswerAs<std::string>(device.Document().QueryResource(ReadString(node, "Resource"),
                                                                           TValueType::Grid));
    if (!text) {
        return;
    }
    TXmlDoc grid;
    grid.TryLoadFromString(*text);
    TGridLayout(device, node, grid).Print();
}

void RegisterPageComps() {
    RegisterPageComp<TPageCompRect>("Rectangle", "Rect");
    RegisterPageComp<TPageCompLine>("Line", "Line");
    RegisterPageComp<TPageCompLabel>("Label", "Label");
    RegisterPageComp<TPageCompImage>("Image", "Image");
    RegisterPageComp<TPageCompText>("Text", "Text");
    RegisterPageComp<TPageCompGrid>("Grid", "Grid");
}
