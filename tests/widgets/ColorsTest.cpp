#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include "widgets/UnitUtils/Colors.h"

namespace {

TEST(Colors, NumbersAreBlueGreenRedOrAColourOfTheDesktop) {
    QGuiApplication::setPalette(QPalette(Qt::darkGreen));
    const QColor face = QGuiApplication::palette().color(QPalette::Window);
    for (const auto& [text, expected] : {std::pair{"$D0C0B2", QColor(0xB2, 0xC0, 0xD0)},
                                         {"$00d0c0b2", QColor(0xB2, 0xC0, 0xD0)},
                                         {"16775930", QColor(250, 250, 255)},
                                         {"-2147483633", face},
                                         {"2147483663", face},
                                         {"$FF00000F", face}}) {
        EXPECT_EQ(ParseColor(text), expected) << text;
    }
    for (const char* text : {"", "$", "red", "#FF0000", "$12G", "$-1", "$100000000", "4294967296", "1.5"}) {
        EXPECT_EQ(ParseColor(text), std::nullopt) << text;
    }
    EXPECT_EQ(ToColorNumber(QColor(250, 250, 255)), 16775930U);
    EXPECT_EQ(ColorToTriVertex(QColor(0x12, 0x34, 0xFF)), qRgba64(0x1200, 0x3400, 0xFF00, 0));
}

TEST(Colors, AGradientRunsAlongOneAxisAndStaysInItsRectangle) {
    for (const TGradientMode mode : {TGradientMode::Horizontal, TGradientMode::Vertical}) {
        QImage picture(120, 120, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QPainter canvas(&picture);
        GradientFillRect(canvas, {10, 10, 100, 100}, Qt::red, Qt::blue, mode);
        const auto at = [&](int along, int across) {
            return mode == TGradientMode::Horizontal ? picture.pixel(along, across) : picture.pixel(across, along);
        };
        EXPECT_NEAR(qRed(at(10, 10)), 255, 2);
        EXPECT_NEAR(qRed(at(60, 10)), 127, 3);
        EXPECT_NEAR(qBlue(at(109, 10)), 255, 2);
        EXPECT_EQ(at(60, 10), at(60, 109));
        EXPECT_EQ(at(110, 60), qRgb(0, 255, 0));
    }
}

}  // namespace
