#include "components/UnitFormEditor/PageComps.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "components/UnitFormEditor/TFormTargetDevice.h"
#include "components/UnitFormEditor/TSuperDocument.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"

namespace {

TPageArea Inset(TPageArea area, std::int64_t by) {
    return {area.Left + by, area.Top + by, area.Right - by, area.Bottom - by};
}

void DrawBox(TFormTargetDevice& device, const TXmlDoc& node) {
    const QRect rect = device.FlowingArea(node, TPageComp::ReadArea(node, "Area"));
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
constexpr std::string_view CopyModes[] = {"cmBlackness",   "cmDstInvert", "cmMergeCopy", "cmMergePaint", "cmNotSrcCopy",
                                          "cmNotSrcErase", "cmPatCopy",   "cmPatInvert", "cmPatPaint",   "cmSrcAnd",
                                          "cmSrcCopy",     "cmSrcErase",  "cmSrcInvert", "cmSrcPaint",   "cmWhiteness"};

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
    const QRect rect = device.FlowingArea(node, ReadArea(node, "Area"));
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
    const QRect rect = device.FlowingArea(node, Inset(ReadArea(node, "Area"), ReadInteger(node, "BorderWidth")));
    QPainter& canvas = device.Canvas();
    canvas.setBrush(Qt::NoBrush);
    const int dpiY = device.Dpi().height();
    ApplyFont(canvas, node, "Font", dpiY);
    const QString shown = ToQString(text);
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
    const QRect rect = device.FlowingArea(node, Inset(ReadArea(node, "Area"), ReadInteger(node, "BorderWidth")));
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

void RegisterPageComps() {
    RegisterPageComp<TPageCompRect>("Rectangle", "Rect");
    RegisterPageComp<TPageCompLine>("Line", "Line");
    RegisterPageComp<TPageCompLabel>("Label", "Label");
    RegisterPageComp<TPageCompImage>("Image", "Image");
    RegisterPageComp<TPageCompText>("Text", "Text");
    RegisterPageComp<TPageCompGrid>("Grid", "Grid");
    RegisterPageComp<TPageCompPager>("Pager", "Pager");
}
