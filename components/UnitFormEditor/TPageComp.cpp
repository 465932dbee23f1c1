#include "components/UnitFormEditor/TPageComp.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <QPainter>

#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"
#include "widgets/UnitUtils/Colors.h"

namespace {

/// Pens wider than this many device pixels are drawn this wide.
constexpr std::int64_t MaxPenWidth = 10'000;
/// Fonts larger than this many points are drawn this large.
constexpr int MaxFontSize = 2'000;

constexpr std::array<std::pair<std::string_view, Qt::BrushStyle>, 8> BrushStyles{{
    {"bsSolid", Qt::SolidPattern},
    {"bsClear", Qt::NoBrush},
    {"bsHorizontal", Qt::HorPattern},
    {"bsVertical", Qt::VerPattern},
    {"bsFDiagonal", Qt::FDiagPattern},
    {"bsBDiagonal", Qt::BDiagPattern},
    {"bsCross", Qt::CrossPattern},
    {"bsDiagCross", Qt::DiagCrossPattern},
}};

constexpr std::array<std::pair<std::string_view, Qt::PenStyle>, 7> PenStyles{{
    {"psSolid", Qt::SolidLine},
    {"psDash", Qt::DashLine},
    {"psDot", Qt::DotLine},
    {"psDashDot", Qt::DashDotLine},
    {"psDashDotDot", Qt::DashDotDotLine},
    {"psClear", Qt::NoPen},
    {"psInsideFrame", Qt::SolidLine},
}};

/// A style by its name or by its number in the table; the first one for anything else.
template <class TStyle, std::size_t N>
TStyle StyleOf(const std::array<std::pair<std::string_view, TStyle>, N>& styles, std::string_view text) {
    const std::optional<std::int32_t> number = ParseInteger(text);
    for (std::size_t n = 0; n < N; ++n) {
        if (styles[n].first == text || (number && *number == static_cast<std::int32_t>(n))) {
            return styles[n].second;
        }
    }
    return styles[0].second;
}

QColor ColorOf(std::string_view text, QColor fallback) {
    const std::optional<TColorNumber> number = ParseColorNumber(text);
    return number ? ToQColor(*number & 0xFFFFFF) : fallback;
}

std::int64_t IntegerOf(const TXmlDoc& node, std::string_view attribute, std::int64_t fallback = 0) {
    return ParseInt64(node.PeekAttributeText(attribute)).value_or(fallback);
}

const TXmlDoc& PropertyOf(const TXmlDoc& node, std::string_view property) {
    return node.Peek(property);
}

}  // namespace

void TPageComp::Declare(const TPageCompSummary& summary) {
    FSummary = &summary;
    FPropMap.Item("PropMap");
    FPropMap.Item("Default").ChildNamed(summary.TypeKey());
    DeclareProperties();
    FPropMap.Item("PropMap").SortChildren(TDepth::Children, {});
}

void TPageComp::DeclareProperties() {
    AddString("Name");
    AddBool("Visible", true);
    AddString("Group", "Detail");
}

const std::string& TPageComp::PropertyType(std::string_view property) const {
    return FPropMap.Peek("PropMap").Peek(property).PeekAttributeText("Type");
}

TXmlDoc& TPageComp::Defaults() {
    return FPropMap.Item("Default").ChildNamed(FSummary->TypeKey());
}

TXmlDoc& TPageComp::AddProperty(std::string_view property, std::string_view type) {
    FPropMap.Item("PropMap").ChildNamed(property).SetAttributeText("Type", std::string(type));
    return Defaults().ChildNamed(property);
}

void TPageComp::AddString(std::string_view property, std::string value) {
    AddProperty(property, "String").SetAttributeText("Value", std::move(value));
}

void TPageComp::AddBool(std::string_view property, bool value) {
    AddProperty(property, "Bool").SetAttributeText("Value", value ? "1" : "0");
}

void TPageComp::AddArea(std::string_view property) {
    TXmlDoc& area = AddProperty(property, "Area");
    for (const char* side : {"Left", "Top"}) {
        area.SetAttributeText(side, "10");
    }
    for (const char* side : {"Right", "Bottom"}) {
        area.SetAttributeText(side, "100");
    }
}

void TPageComp::AddBrush(std::string_view property, std::string_view style) {
    TXmlDoc& brush = AddProperty(property, "Brush");
    brush.SetAttributeText("Style", std::string(style));
    brush.SetAttributeText("Color", "$FFFFFF");
}

void TPageComp::AddPen(std::string_view property, std::string_view style) {
    TXmlDoc& pen = AddProperty(property, "Pen");
    pen.SetAttributeText("Style", std::string(style));
    pen.SetAttributeText("Mode", "Copy");
    pen.SetAttributeText("Color", "$000000");
    pen.SetAttributeText("Width", "1");
}

void TPageComp::AddFont(std::string_view property) {
    TXmlDoc& font = AddProperty(property, "Font");
    font.SetAttributeText("Name", "Arial");
    font.SetAttributeText("Size", "9");
    font.SetAttributeText("Color", "$000000");
    font.SetAttributeText("Bold", "0");
    font.SetAttributeText("Italic", "0");
}

std::string TPageComp::ReadString(const TXmlDoc& node, std::string_view property) {
    return PropertyOf(node, property).PeekAttributeText("Value");
}

bool TPageComp::ReadBool(const TXmlDoc& node, std::string_view property) {
    return ReadString(node, property) == "1";
}

std::int64_t TPageComp::ReadInteger(const TXmlDoc& node, std::string_view property, std::int64_t fallback) {
    return IntegerOf(PropertyOf(node, property), "Value", fallback);
}

TPageArea TPageComp::ReadArea(const TXmlDoc& node, std::string_view property) {
    const TXmlDoc& area = PropertyOf(node, property);
    return {IntegerOf(area, "Left"), IntegerOf(area, "Top"), IntegerOf(area, "Right"), IntegerOf(area, "Bottom")};
}

QPoint TPageComp::ReadPoint(const TXmlDoc& node, std::string_view property) {
    const TXmlDoc& point = PropertyOf(node, property);
    return {ParseInteger(point.PeekAttributeText("X")).value_or(0),
            ParseInteger(point.PeekAttributeText("Y")).value_or(0)};
}

QBrush TPageComp::ReadBrush(const TXmlDoc& node, std::string_view property) {
    const TXmlDoc& brush = PropertyOf(node, property);
    return {ColorOf(brush.PeekAttributeText("Color"), Qt::white),
            StyleOf(BrushStyles, brush.PeekAttributeText("Style"))};
}

QPen TPageComp::ReadPen(const TXmlDoc& node, std::string_view property) {
    const TXmlDoc& pen = PropertyOf(node, property);
    QPen result(ColorOf(pen.PeekAttributeText("Color"), Qt::black));
    result.setStyle(StyleOf(PenStyles, pen.PeekAttributeText("Style")));
    result.setWidth(static_cast<int>(std::clamp<std::int64_t>(IntegerOf(pen, "Width", 1), 0, MaxPenWidth)));
    result.setJoinStyle(Qt::MiterJoin);
    return result;
}

TPageFont TPageComp::ReadFont(const TXmlDoc& node, std::string_view property) {
    const TXmlDoc& font = PropertyOf(node, property);
    TPageFont result;
    result.Font.setFamily(ToQString(font.PeekAttributeText("Name")));
    result.Font.setBold(font.PeekAttributeText("Bold") == "1");
    result.Font.setItalic(font.PeekAttributeText("Italic") == "1");
    result.Size = static_cast<int>(std::clamp<std::int64_t>(IntegerOf(font, "Size", 10), 1, MaxFontSize));
    result.Color = ColorOf(font.PeekAttributeText("Color"), Qt::black);
    return result;
}

void TPageComp::ApplyBrush(QPainter& canvas, const TXmlDoc& node, std::string_view property) {
    canvas.setBrush(ReadBrush(node, property));
}

void TPageComp::ApplyPen(QPainter& canvas, const TXmlDoc& node, std::string_view property) {
    canvas.setPen(ReadPen(node, property));
}

void TPageComp::ApplyFont(QPainter& canvas, const TXmlDoc& node, std::string_view property, int dpiY) {
    TPageFont font = ReadFont(node, property);
    font.Font.setPixelSize(std::max(1, font.Size * dpiY / 72));
    canvas.setFont(font.Font);
    canvas.setPen(font.Color);
}

TPageCompSummary::TPageCompSummary(std::string kindName, std::string typeKey, TFactory factory)
    : FKindName(std::move(kindName)), FTypeKey(std::move(typeKey)), FFactory(factory) {}

const TPageComp& TPageCompSummary::GetPrototype() const {
    if (!FPrototype) {
        std::unique_ptr<TPageComp> prototype = FFactory();
        prototype->Declare(*this);
        FPrototype = std::move(prototype);
    }
    return *FPrototype;
}

TPageCompLibrary::TPageCompLibrary() = default;

TPageCompLibrary::~TPageCompLibrary() = default;

void TPageCompLibrary::Add(std::string kindName, std::string typeKey, TPageCompSummary::TFactory factory) {
    if (FByType.contains(typeKey) || FByName.contains(kindName)) {
        return;
    }
    auto summary = std::make_unique<TPageCompSummary>(kindName, typeKey, factory);
    FByName.emplace(std::move(kindName), summary.get());
    FByType.emplace(std::move(typeKey), std::move(summary));
}

const TPageCompSummary* TPageCompLibrary::FindByType(std::string_view typeKey) const {
    const auto found = FByType.find(typeKey);
    return found == FByType.end() ? nullptr : found->second.get();
}

const TPageCompSummary* TPageCompLibrary::FindByName(std::string_view kindName) const {
    const auto found = FByName.find(kindName);
    return found == FByName.end() ? nullptr : found->second;
}
