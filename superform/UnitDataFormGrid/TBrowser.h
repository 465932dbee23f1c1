#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/chart/TChartContent.h"
#include "superform/UnitDataFormGrid/TRecordCollection.h"

enum class TColumnAlignment { Left, Right, Center };

struct TColumn {
    std::string Caption;
    TColumnAlignment Alignment = TColumnAlignment::Left;
    bool AutoSize = false;
    int Width = 0;
    std::string FieldName;
    bool IsDate = false;
    std::optional<TPointerStyle> ChartPointer;
};

struct TRow {
    TRecordId Record = TRecordId::None;
    std::vector<std::string> Cells;  ///< one for each column
};

/// How a grid's records are listed and charted: a child of a form's "Browsers" (docs/formats.md).
class TBrowser {
public:
    /// Further columns, and further series, are left out: each costs memory for every record.
    static constexpr std::size_t MaxColumns = 256;

    TBrowser() = default;
    explicit TBrowser(const TXmlDoc& definition);

    const std::vector<TColumn>& Columns() const { return FColumns; }
    std::vector<std::string> CellsOf(TXmlDoc& fields) const;

    /// Replaces the chart's title and series, and sets what the browser says of its legend and axis. A series of a
    /// column that the rows lack ends this at its first value.
    void PopulateChart(TChartContent& chart, const std::vector<TRow>& rows) const;

private:
    TLineSeries NewSeries(const std::string& item) const;
    bool AddValues(TChartContent& chart, const std::vector<TRow>& rows) const;

    std::vector<TColumn> FColumns;
    std::string FChartTitle;
    std::string FLegend;
    std::vector<std::string> FChartSeries;  ///< without the first item, which stands for the labels
    std::string FChartAxis;
    int FChartPointerSize = 0;
};
