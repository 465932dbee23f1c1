#include <gmock/gmock.h>

#include "platform/desktop/chart/TChart.h"
#include "platform/desktop/chart/TValueScale.h"

using namespace testing;

namespace {

TChartContent ChartOf(std::vector<double> values) {
    return {.Labels = std::vector<std::string>(values.size(), "label"),
            .Series = {{.Title = "Series", .Values = std::move(values)}},
            .Legend = {.Visible = false}};
}

QImage Drawn(const TChartContent& content, QSize size = {400, 250}, const QColor& background = Qt::white) {
    TChart chart;
    chart.setPalette(QPalette(background, background));
    chart.resize(size);
    chart.SetContent(content);
    return chart.ToBitmap();
}

/// The box around the pixels of the first series, which is the only blue thing.
QRect BlueBounds(const QImage& picture) {
    QRect bounds;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor color = picture.pixelColor(x, y);
            if (color.blue() > color.red() + 60 && std::abs(color.hue() - 212) < 3) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

TEST(Chart, DrawsEachPointerStyleInAShapeOfItsOwn) {
    TChartContent content = ChartOf({5});
    std::vector<QImage> pictures;
    for (int style = 0; style < 9; ++style) {
        SCOPED_TRACE(style);
        content.Series[0].Pointer = {static_cast<TPointerStyle>(style), 10};
        const QImage picture = Drawn(content);
        EXPECT_NEAR(BlueBounds(picture).width(), content.Series[0].Pointer->Style == TPointerStyle::SmallDot ? 4 : 21,
                    2);
        EXPECT_THAT(pictures, Not(Contains(picture)));
        pictures.push_back(picture);
    }
}

TEST(Chart, PlacesValuesOnTheAxisThatItIsGiven) {
    TChartContent content = ChartOf({0, 100});
    const QRect automatic = BlueBounds(Drawn(content));
    content.LeftAxis = {0, 200};
    const QRect lowerHalf = BlueBounds(Drawn(content));
    EXPECT_NEAR(lowerHalf.height(), automatic.height() / 2.0, 3);
    EXPECT_NEAR(lowerHalf.bottom(), automatic.bottom(), 1);
}

TEST(Chart, GivesALineDepthInThe3DView) {
    TChartContent content = ChartOf({5, 5});
    EXPECT_LT(BlueBounds(Drawn(content)).height(), 4);
    content.View3D = true;
    EXPECT_GT(BlueBounds(Drawn(content)).height(), 20);
}

TEST(Chart, PutsTheLegendAtItsSideAndTheTitleAbove) {
    TChartContent content = ChartOf({});
    const auto sample = [&content](TLegendAlignment alignment) {
        content.Legend = {.Alignment = alignment};
        return BlueBounds(Drawn(content)).center();
    };
    EXPECT_LT(sample(TLegendAlignment::Left).x(), 50);
    EXPECT_GT(sample(TLegendAlignment::Right).x(), 300);
    EXPECT_GT(sample(TLegendAlignment::Bottom).y(), 210);
    const int top = sample(TLegendAlignment::Top).y();
    EXPECT_LT(top, 40);
    content.Title = "Title";
    EXPECT_GT(sample(TLegendAlignment::Top).y(), top + 10);
    content.Legend.Visible = false;
    EXPECT_TRUE(BlueBounds(Drawn(content)).isNull());
}

TEST(Chart, KeepsThePeaksOfMoreValuesThanItHasPixels) {
    std::vector<double> values(100'000, 0);
    values[54'321] = 100;
    EXPECT_GT(BlueBounds(Drawn(ChartOf(values))).height(), 180);
}

TEST(Chart, MarksRoundValues) {
    EXPECT_THAT(TValueScale(ChartOf({23, 141}), 4).Marks(), ElementsAre(0, 50, 100, 150));
    EXPECT_THAT(TValueScale(ChartOf({-0.3, 0.1}), 2).Marks(), Pointwise(DoubleEq(), {-0.4, -0.2, 0.0, 0.2}));
    EXPECT_THAT(TValueScale({.LeftAxis = TAxisRange{5, 130}}, 4).Marks(), ElementsAre(50, 100));
}

TEST(Chart, DrawsAnyValuesAtAnySize) {
    for (const std::vector<double>& values :
         {std::vector<double>{}, {0, 0}, {1e308, -1e308}, {1e308}, {5e-324, 0}, {1e15, 1e15 + 1}}) {
        TChartContent content = ChartOf(values);
        content.Series[0].Pointer = {TPointerStyle::Star, std::numeric_limits<int>::max()};
        content.Legend = {.Alignment = TLegendAlignment::Bottom};
        content.View3D = true;
        for (const QSize size : {QSize(1, 1), QSize(60, 60), QSize(300, 20), QSize(300, 200)}) {
            EXPECT_EQ(Drawn(content, size).size(), size);
        }
    }
    EXPECT_TRUE(Drawn({}, {0, 10}).isNull());
    EXPECT_TRUE(Drawn({}, {50'000, 50'000}).isNull());
}

}  // namespace
