#include "superform/UnitDataFormGrid/TBrowser.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QLocale>

#include "core/UnitUtils/CommaText.h"
#include "core/UnitUtils/LocaleDateTime.h"
#include "core/UnitUtils/LocaleNumbers.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"

namespace {

template <class T>
struct TNamed {
    std::string_view Name;
    T Value;
};

constexpr TNamed<TColumnAlignment> Alignments[] = {
    {"Right", TColumnAlignment::Right},
    {"Center", TColumnAlignment::Center},
};

constexpr TNamed<TPointerStyle> PointerStyles[] = {
    {"psRectangle", TPointerStyle::Rectangle}, {"psCircle", TPointerStyle::Circle},
    {"psTriangle", TPointerStyle::Triangle},   {"psDownTriangle", TPointerStyle::DownTriangle},
    {"psCross", TPointerStyle::Cross},         {"psDiagCross", TPointerStyle::DiagCross},
    {"psStar", TPointerStyle::Star},           {"psDiamond", TPointerStyle::Diamond},
    {"psSmallDot", TPointerStyle::SmallDot},
};

/// Documents do spell the first one so.
constexpr TNamed<TLegendAlignment> LegendAlignments[] = {
    {"alLeft", TLegendAlignment::Left},
    {"laRight", TLegendAlignment::Right},
    {"laTop", TLegendAlignment::Top},
    {"laBottom", TLegendAlignment::Bottom},
};

template <class T, std::size_t N>
T ValueNamed(const TNamed<T> (&table)[N], std::string_view name, T otherwise) {
    const auto* row = std::ranges::find(table, name, &TNamed<T>::Name);
    return row == std::end(table) ? otherwise : row->Value;
}

TColumn ReadColumn(const TXmlDoc& definition) {
    const std::string& pointer = definition.PeekAttributeText("ChartPointer");
    return {
        .Caption = definition.PeekAttributeText("Caption"),
        .Alignment = ValueNamed(Alignments, definition.PeekAttributeText("Alignment"), TColumnAlignment::Left),
        .AutoSize = definition.PeekAttribute("AutoSize").GetAsBoolean(),
        .Width = ParseInteger(definition.PeekAttributeText("Width")).value_or(200),
        .FieldName = definition.PeekAttributeText("FieldName"),
        .IsDate = definition.PeekAttributeText("FieldType") == "Date",
        .ChartPointer =
            pointer.empty() ? std::nullopt : std::optional(ValueNamed(PointerStyles, pointer, TPointerStyle::SmallDot)),
    };
}

/// Takes both the comma and the point for the decimal separator.
double CellValue(std::string_view cell) {
    const std::string text = ReplaceEachChar(cell, ",.", ToText(QLocale().decimalPoint()));
    const long double value = LocaleTextToFloat(text).value_or(0);
    return std::abs(value) <= std::numeric_limits<double>::max() ? static_cast<double>(value) : 0;
}

/// At least the range that the text names, and wide enough for every value.
TAxisRange AxisRange(std::string_view text, const std::vector<TLineSeries>& allSeries) {
    std::vector<std::string> ends = ParseCommaText(text);
    ends.resize(2);
    TAxisRange range{static_cast<double>(ParseInteger(ends[0]).value_or(0)),
                     static_cast<double>(ParseInteger(ends[1]).value_or(0))};
    for (const TLineSeries& series : allSeries) {
        for (const double value : series.Values) {
            range = {std::min(range.Minimum, value), std::max(range.Maximum, value)};
        }
    }
    return {range.Minimum, std::max(range.Minimum, range.Maximum)};
}

}  // namespace

TBrowser::TBrowser(const TXmlDoc& definition)
    : FChartTitle(definition.PeekAttributeText("ChartTitle")),
      FLegend(definition.PeekAttributeText("Legend")),
      FChartAxis(definition.PeekAttributeText("ChartAxis")),
      FChartPointerSize(ParseInteger(definition.PeekAttributeText("ChartPointerSize")).value_or(2)) {
    for (int n = 0; n < definition.ChildCount() && FColumns.size() < MaxColumns; ++n) {
        FColumns.push_back(ReadColumn(definition.Peek(n)));
    }
    const std::vector<std::string> items = ParseCommaText(definition.PeekAttributeText("ChartSeries"));
    for (std::size_t n = 1; n < items.size() && n <= MaxColumns; ++n) {
        FChartSeries.push_back(items[n]);
    }
}

std::vector<std::string> TBrowser::CellsOf(TXmlDoc& fields) const {
    std::vector<std::string> cells;
    cells.reserve(FColumns.size());
    for (const TColumn& column : FColumns) {
        std::string text = FieldText(fields, column.FieldName);
        cells.push_back(column.IsDate ? FormatStoredDateTime(text, "ddddd") : std::move(text));
    }
    return cells;
}

void TBrowser::PopulateChart(TChartContent& chart, const std::vector<TRow>& rows) const {
    chart.Title = FChartTitle;
    chart.Legend = {.Visible = FLegend != "Hide",
                    .Alignment = ValueNamed(LegendAlignments, FLegend, chart.Legend.Alignment),
                    .ShadowSize = 0};
    chart.Labels.clear();
    chart.Series.clear();
    for (const std::string& item : FChartSeries) {
        chart.Series.push_back(NewSeries(item));
    }
    if (AddValues(chart, rows) && !FChartAxis.empty() && FChartAxis != "Auto") {
        chart.LeftAxis = AxisRange(FChartAxis, chart.Series);
    }
}

TLineSeries TBrowser::NewSeries(const std::string& item) const {
    const int position = ParseInteger(item).value_or(-1);
    if (position < 0 || position >= std::ssize(FColumns)) {
        return {};
    }
    const TColumn& column = FColumns[position];
    TLineSeries series{.Title = column.Caption};
    if (column.ChartPointer) {
        series.Pointer = {*column.ChartPointer, FChartPointerSize};
    }
    return series;
}

/// False when a column is missing.
bool TBrowser::AddValues(TChartContent& chart, const std::vector<TRow>& rows) const {
    for (const TRow& row : rows) {
        chart.Labels.push_back(row.Cells.front());
        for (int n = 0; n < std::ssize(FChartSeries); ++n) {
            const int column = ParseInteger(FChartSeries[n]).value_or(n + 1);
            if (column < 0 || column >= std::ssize(row.Cells)) {
                return false;
            }
            chart.Series[n].Values.push_back(CellValue(row.Cells[column]));
        }
    }
    return true;
}
