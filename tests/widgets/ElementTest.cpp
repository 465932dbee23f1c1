#include <gmock/gmock.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "core/UnitResourceCenter/TResourceCenter.h"
#include "platform/system/Files.h"
#include "resources/WidgetTestBag.h"
#include "tests/support/Windows.h"
#include "widgets/UnitElement.h"

namespace {

MATCHER_P(IsAbout, rgb, "") {
    *result_listener << std::hex << (arg & RGB_MASK);
    const auto near = [](int a, int b) { return std::abs(a - b) <= 6; };
    return near(qRed(arg), qRed(rgb)) && near(qGreen(arg), qGreen(rgb)) && near(qBlue(arg), qBlue(rgb));
}

/// Three panels, one inside the other. The picture "Tile" is 8 pixels square: blue, with a red top-left quarter.
class Element : public testing::Test {
protected:
    Element() {
        Back.setObjectName("pnlBack");
        Middle.setObjectName("pnlMiddle");
        Front.setObjectName("pnlFront");
        Back.setGeometry(0, 0, 202, 202);
        Middle.setGeometry(12, 8, 150, 150);
        Front.setGeometry(8, 4, 100, 100);
    }

    void Style(const std::string& panels) {
        ASSERT_TRUE(ReplaceFile("XX_TXT_MAINSTYLE.res", "<ElementStyle>" + panels + "</ElementStyle>"));
        ApplyElementStyle(Form, "MainStyle");
        ShowAndWait(Form);
    }

    QRgb PixelOf(const TElement& panel, int x, int y) {
        return Screenshot(Form).pixel(panel.mapTo(&Form, QPoint(x, y)));
    }

    TResourceCenter Resources{WidgetTestBag()};
    QWidget Form;
    TElement Back{&Form};
    TElement Middle{&Back};
    TElement Front{&Middle};
};

TEST_F(Element, PaintsEachKindOfStyle) {
    struct TCase {
        std::string Background;
        QRgb TopRight;    // at 90, 2
        QRgb BottomLeft;  // at 2, 94
        bool HasBorder = true;
    };
    const std::string gradient = R"(Style="Gradient" StartColor="$000000" EndColor="16777215" Color="$00FF00" )";
    for (const auto& [background, topRight, bottomLeft, hasBorder] : {
             TCase{R"(Color="$3020F0")", 0xF02030, 0xF02030},
             TCase{R"(Style="image" Color="$00FF00" Resource="Tile")", 0x00FF00, 0x00FF00},
             TCase{R"(Style="Image" Resource="Tile")", 0xFF0000, 0x0000FF},
             TCase{R"(Style="Image" Resource="Tile" Anchors="RB")", 0x0000FF, 0x0000FF},
             TCase{R"(Style="Image" Resource="Missing" Color="$FFFF00")", 0x00FFFF, 0x00FFFF},
             TCase{gradient + R"(Direction="0")", 0xE7E7E7, 0x060606},
             TCase{gradient + R"(Direction="1" Resource="Tile")", 0x060606, 0xF1F1F1},
             TCase{gradient + R"(Direction="1" Resource="Tile" Alpha="128")", 0x830303, 0x7878F8},
             TCase{gradient + R"(Alpha="128")", 0x00FF00, 0x00FF00},
             TCase{R"(Style="Alpha" Color="$FFFFFF" Resource="Tile" Alpha="51")", 0xFFCCCC, 0xCCCCFF},
             TCase{R"(Style="Alpha" Color="$00FF00" Alpha="51")", 0x00FF00, 0x00FF00, false},
             TCase{R"(Style="Transparent" Color="$00FF00")", 0x808080, 0x808080, false},
         }) {
        SCOPED_TRACE(background);
        Style(R"(<pnlMiddle><Background Color="$808080"/></pnlMiddle>)"
              R"(<pnlFront><Border Width="2" Color="$00FFFF"/><Background )" +
              background + "/></pnlFront>");
        EXPECT_THAT(PixelOf(Front, 90, 2), IsAbout(topRight));
        EXPECT_THAT(PixelOf(Front, 2, 94), IsAbout(bottomLeft));
        EXPECT_EQ(PixelOf(Front, 1, 50) == 0xFFFFFF00 && PixelOf(Front, 50, 98) == 0xFFFFFF00, hasBorder);
    }
}

TEST_F(Element, BorrowsThePictureBehindItUnlessAPlainPanelLiesBetween) {
    const std::string ends = R"(<pnlBack><Background Style="Image" Resource="Tile"/></pnlBack>)"
                             R"(<pnlFront><Background Style="Alpha" Color="$000000" Alpha="128"/></pnlFront>)";
    Style(ends);
    EXPECT_THAT(PixelOf(Front, 6, 6), IsAbout(0x000000));

    Style(ends + R"(<pnlMiddle><Background Style="Gradient"/></pnlMiddle>)");
    EXPECT_THAT(PixelOf(Front, 2, 2), IsAbout(0x000080));
    EXPECT_THAT(PixelOf(Front, 6, 6), IsAbout(0x800000));
}

TEST_F(Element, TilesOnceForEachSize) {
    Style(R"(<pnlFront><Background Style="Image" Resource="Tile" Anchors="RB"/></pnlFront>)");
    EXPECT_EQ(Front.BuildBackgroundBitmap().cacheKey(), Front.BuildBackgroundBitmap().cacheKey());
    EXPECT_THAT(PixelOf(Front, 94, 94), IsAbout(0xFF0000));
    Front.resize(124, 124);
    EXPECT_THAT(PixelOf(Front, 118, 118), IsAbout(0xFF0000));
}

TEST_F(Element, KeepsItsColourWithoutAnEntryAndItsControlsReadableUnderADarkTheme) {
    QApplication::setPalette(QPalette(QColor(0x30, 0x30, 0x30)));
    const QLabel label("text", &Front);
    const QLineEdit edit(&Front);
    Front.SetColor(Qt::cyan);
    Style(R"(<pnlAbsent><Background Color="0"/></pnlAbsent><pnlBack><Background Color="$FF"/></pnlBack><broken)");

    EXPECT_THAT(PixelOf(Front, 90, 90), IsAbout(0x00FFFF));
    EXPECT_LT(label.palette().windowText().color().lightness(), 64);
    EXPECT_GT(edit.palette().base().color().lightness(), 192);
    EXPECT_LT(edit.palette().text().color().lightness(), 64);
}

}  // namespace
