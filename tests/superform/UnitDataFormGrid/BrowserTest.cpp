#include <gmock/gmock.h>

#include <QLocale>

#include "superform/UnitDataFormGrid/TBrowser.h"

using namespace testing;

namespace {

const std::vector<TRow> Rows{{.Cells = {"Jan", "x", "20", "1,5"}}, {.Cells = {"Feb", "7", "150", "2.25"}}};

TChartContent Populated(const std::string& attributes, TChartContent chart = {}, const std::vector<TRow>& rows = Rows) {
    TXmlDoc definition;
    definition.LoadFromString("<Browser " + attributes + R"(>
        <Column Caption="Month"/>
        <Column Caption="Plain"/>
        <Column Caption="Sales" ChartPointer="psDiamond"/>
        <Column Caption="Costs" ChartPointer="psdiamond"/></Browser>)");
    TBrowser(definition).PopulateChart(chart, rows);
    return chart;
}

auto IsSeries(const std::string& title, std::optional<TSeriesPointer> pointer, const std::vector<double>& values) {
    return FieldsAre(title, pointer, values);
}

TEST(Browser, MakesASeriesOfEachListedColumn) {
    for (const QLocale::Language language : {QLocale::Portuguese, QLocale::English}) {
        QLocale::setDefault(language);
        const TChartContent chart = Populated(R"(ChartTitle="Year" ChartSeries="0,?,2,3,1" ChartPointerSize="5")",
                                              Populated(R"(ChartSeries="0,1")"));
        EXPECT_EQ(chart.Title, "Year");
        EXPECT_THAT(chart.Labels, ElementsAre("Jan", "Feb"));
        EXPECT_THAT(
            chart.Series,
            ElementsAre(IsSeries("", {}, {0, 7}), IsSeries("Sales", {{TPointerStyle::Diamond, 5}}, {20, 150}),
                        IsSeries("Costs", {{TPointerStyle::SmallDot, 5}}, {1.5, 2.25}), IsSeries("Plain", {}, {0, 7})));
    }
}

TEST(Browser, WidensTheAxisToTheValues) {
    for (const auto& [axis, range] : std::initializer_list<std::pair<std::string, std::optional<TAxisRange>>>{
             {"0,100", {{0, 150}}}, {"50,200", {{20, 200}}}, {"x", {{0, 150}}}, {"Auto", {}}, {"", {}}}) {
        EXPECT_EQ(Populated(R"(ChartSeries="0,2" ChartAxis=")" + axis + "\"").LeftAxis, range) << axis;
    }
    EXPECT_EQ(Populated(R"(ChartAxis="9,3")", {}, {}).LeftAxis, (TAxisRange{9, 9}));
}

TEST(Browser, SetsTheLegendByItsExactWords) {
    using enum TLegendAlignment;
    for (const auto& [word, visible, alignment] :
         std::initializer_list<std::tuple<std::string, bool, TLegendAlignment>>{
             {"Hide", false, Top}, {"alLeft", true, Left}, {"laLeft", true, Top}, {"laBottom", true, Bottom}}) {
        const TChartContent chart = Populated("Legend=\"" + word + "\"", {.Legend = {false, Top}});
        EXPECT_THAT(chart.Legend, FieldsAre(visible, alignment, 0)) << word;
    }
}

TEST(Browser, StopsAtASeriesOfAMissingColumn) {
    for (const std::string column : {"4", "-1"}) {
        const TChartContent chart = Populated(R"(ChartAxis="0,1" ChartSeries="0,1,)" + column + "\"");
        EXPECT_THAT(chart.Series, ElementsAre(IsSeries("Plain", {}, {0}), IsSeries("", {}, {})));
        EXPECT_FALSE(chart.LeftAxis);
    }
}

}  // namespace
