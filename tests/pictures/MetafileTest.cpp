#include <bit>

#include <gtest/gtest.h>

#include "core/TCoreRuntime.h"
#include "core/UnitImageCenter/Pictures.h"
#include "core/UnitMetafile/Metafile.h"
#include "platform/system/Clock.h"
#include "platform/system/Files.h"
#include "tests/pictures/Compare.h"
#include "tests/pictures/Metafiles.h"

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Green = 0xFF00FF00;
constexpr QRgb Blue = 0xFF0000FF;

constexpr std::int64_t SourceCopy = 0xCC0020;

struct TProbe {
    int X;
    int Y;
    QRgb Color;
};

struct TCase {
    const char* Name;
    std::string File;
    std::vector<TProbe> Probes;
};

void ExpectColors(const std::vector<TCase>& cases) {
    for (const auto& [name, file, probes] : cases) {
        SCOPED_TRACE(name);
        const QImage drawing = DrawMetafile(file).value_or(QImage());
        ASSERT_EQ(drawing.size(), QSize(200, 200));
        for (const auto& [x, y, color] : probes) {
            EXPECT_EQ(QColor(drawing.pixel(x, y)).name().toStdString(), QColor(color).name().toStdString())
                << x << "," << y;
        }
    }
}

/// The smallest rectangle around all that is not white.
QRect InkOf(const std::string& file) {
    const QImage drawing = DrawMetafile(file).value();
    QRect ink;
    for (int y = 0; y < drawing.height(); ++y) {
        for (int x = 0; x < drawing.width(); ++x) {
            ink |= drawing.pixel(x, y) == White ? QRect() : QRect(x, y, 1, 1);
        }
    }
    return ink;
}

std::int64_t Float(float number) {
    return std::bit_cast<std::int32_t>(number);
}

TEST(Metafile, DrawsAnEmfOfFig2devAsGhostscriptDrawsTheSameFigure) {
    const TCoreRuntime runtime;
    OutputOf({"convert", "rose:", "-colors", "64", "png8:rose.png"});
    ASSERT_TRUE(ReplaceFile("a.fig", R"(#FIG 3.2
Landscape
Center
Inches
Letter
100.00
Single
-2
1200 2
2 2 0 0 0 6 60 -1 20 0.000 0 0 -1 0 0 5
    0 0 2400 0 2400 1800 0 1800 0 0
1 1 0 4 1 4 50 -1 20 0.000 1 0.0000 450 375 300 225 450 375 750 600
1 1 0 0 0 1 50 -1 20 0.000 1 0.6000 1950 375 300 125 1950 375 2250 500
2 3 0 0 0 0 50 -1 20 0.000 0 0 -1 0 0 4
    900 600 1200 150 1500 600 900 600
2 4 0 0 5 5 50 -1 20 0.000 0 0 8 0 0 5
    750 1200 750 750 150 750 150 1200 750 1200
5 2 0 0 0 1 50 -1 20 0.000 0 1 0 0 1200.000 1050.000 1500 1050 1200 750 900 1050
2 5 0 0 0 -1 50 -1 -1 0.000 0 0 -1 0 0 5
    0 rose.png
    1650 750 2250 750 2250 1200 1650 1200 1650 750
4 0 0 50 -1 18 24 0.0000 4 300 1800 150 1650 Sim\001
)"));
    OutputOf({"fig2dev", "-L", "emf", "a.fig", "a.EMF"});
    OutputOf({"fig2dev", "-L", "png", "-m", "10", "a.fig", "peer.png"});
    ASSERT_TRUE(LoadBitmapFromFile("a.EMF").value().save("ours.png"));
    EXPECT_NEAR(TImageCenter::Instance().PictureDpi().X, 1200, 1);
    for (const char* name : {"ours.png", "peer.png"}) {
        OutputOf({"mogrify", "-bordercolor", "white", "-border", "1", "-trim", "-resize", "120x90!", name});
    }
    EXPECT_LT(ShareOfDifference(ReadByPeer("ours.png"), ReadByPeer("peer.png"), 100), 0.005);
}

TEST(Metafile, DrawsAWmfAsLibwmfDoes) {
    const auto brush = [](int low, int high, int number) {
        return WmfRecord(0x2FC, {0, low, high, 0}) + WmfRecord(0x12D, {number});
    };
    const std::string file =
        Wmf(WmfRecord(0x20B, {0, 0}) + WmfRecord(0x20C, {400, 400}) + WmfRecord(0x41B, {400, 400, 0, 0}) +
            WmfRecord(0x2FA, {0, 6, 0, 0, 0}) + WmfRecord(0x12D, {0}) + brush(0x00FF, 0, 1) +
            WmfRecord(0x41B, {90, 130, 10, 10}) + WmfRecord(0x418, {90, 260, 10, 150}) +
            WmfRecord(0x61C, {40, 60, 90, 390, 10, 280}) + brush(0xFF00, 0, 2) + WmfRecord(0x41B, {230, 270, 110, 10}) +
            WmfRecord(0x1F0, {1}) + brush(0, 0xFF, 1) + WmfRecord(0x324, {3, 290, 230, 340, 110, 390, 230}) +
            WmfRecord(0x214, {250, 280}) + WmfRecord(0x213, {390, 390}) + WmfRecord(0x41B, {390, 130, 260, 10}));
    ASSERT_TRUE(ReplaceFile("a.wmf", file));
    OutputOf({"rsvg-convert", "-b", "white", "-w", "200", "-h", "200", "-o", "peer.png"},
             OutputOf({"wmf2svg", "a.wmf"}));
    const auto shrunk = [](const QImage& image) {
        return image.scaled(50, 50, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    EXPECT_LT(ShareOfDifference(shrunk(DrawMetafile(file).value()), shrunk(ReadByPeer("peer.png")), 100), 0.01);
}

TEST(Metafile, WmfStateAndBitmaps) {
    const std::string red = WmfRecord(0x2FC, {0, 0xFF, 0, 0}) + WmfRecord(0x12D, {0});
    const std::string all = WmfRecord(0x41B, {200, 200, 0, 0});
    const std::string squares =
        WmfRecord(0x538, {2, 4, 4, 0, 0, 200, 0, 200, 200, 0, 200, 50, 50, 150, 50, 150, 150, 50, 150});
    const std::string greys = Pack<qint32>({40, 2, -1, 4 << 16 | 1, 0, 4, 0, 0, 2, 0, 0x808080, 0xFF, 0x10});
    ExpectColors({
        {"no placeable header, y upwards",
         PlainWmf(WmfRecord(0x20B, {200, 0}) + WmfRecord(0x20C, {-200, 200}) + red + WmfRecord(0x41B, {50, 200, 0, 0})),
         {{100, 175, Red}, {100, 25, White}}},
        {"chord",
         Wmf(red + WmfRecord(0x830, {200, 100, 100, 200, 200, 200, 0, 0})),
         {{130, 130, Red}, {160, 160, White}}},
        {"open line",
         Wmf(red + WmfRecord(0x325, {3, 10, 10, 10, 190, 190, 190})),
         {{10, 100, Black}, {50, 150, White}}},
        {"hole", Wmf(red + squares), {{25, 100, Red}, {100, 100, White}}},
        {"winding", Wmf(red + WmfRecord(0x106, {2}) + squares), {{100, 100, Red}}},
        {"a palette takes a number",
         Wmf(WmfRecord(0xF7, {0x300, 0}) + WmfRecord(0x2FC, {0, 0xFF, 0, 0}) + WmfRecord(0x12D, {1}) + all),
         {{100, 100, Red}}},
        {"clip",
         Wmf(red + WmfRecord(0x416, {200, 100, 0, 0}) + WmfRecord(0x415, {100, 200, 0, 0}) + all),
         {{50, 150, Red}, {50, 50, White}, {150, 150, White}}},
        {"restore",
         Wmf(red + WmfRecord(0x1E) + WmfRecord(0x416, {9, 9, 0, 0}) + WmfRecord(0x104, {11}) + WmfRecord(0x127, {-1}) +
             all),
         {{100, 100, Red}}},
        {"stretched bitmap",
         Wmf(WmfRecord(0xF43, {0x20, 0xCC, 0, 2, 2, 0, 0, 100, 200, 100, 0}, FourColorBitmap())),
         {{50, 125, Red}, {150, 125, Green}, {50, 175, Blue}, {150, 175, Black}, {50, 50, White}}},
        {"bitmap as a mask",
         Wmf(red + all + WmfRecord(0xB41, {0xC6, 0x88, 2, 2, 0, 0, 200, 200, 0, 0}, FourColorBitmap())),
         {{50, 50, Red}, {150, 50, Black}}},
        {"bitmap with a palette",
         Wmf(WmfRecord(0x940, {0x20, 0xCC, 0, 0, 1, 2, 20, 10}, greys)),
         {{10, 20, Blue}, {11, 20, qRgb(128, 128, 128)}, {12, 20, White}}},
        {"brush block",
         Wmf(red + WmfRecord(0x940, {0x21, 0xF0, 0, 0, 0, 50, 100, 0, 0})),
         {{90, 40, Red}, {90, 60, White}}},
    });
}

TEST(Metafile, EmfMappingPathsAndBitmaps) {
    const std::string red = EmfRecord(39, {1, 0, 0xFF, 0}) + EmfRecord(37, {1}) + EmfRecord(37, {0x80000008});
    const std::string all = EmfRecord(43, {0, 0, 200, 200});
    const std::string triangle = EmfRecord(59) + EmfRecord(27, {0, 0}) + EmfRecord(54, {200, 0}) +
                                 EmfRecord(89, {0, 0, 0, 0, 1}, Pack<qint16>({0, 200})) + EmfRecord(61) + EmfRecord(60);
    const std::string quarter = EmfRecord(47, {0, 0, 200, 200, 200, 100, 100, 0});
    const auto transfer = [](int type, std::int64_t operation) {
        return EmfRecord(type, {0, 0,        0, 0, 200, 0, -200, 200, operation, 0,  0, Float(1), 0,
                                0, Float(1), 0, 0, 0,   0, 108,  40,  148,       16, 2, 2},
                         FourColorBitmap());
    };
    ExpectColors({
        {"tenths of millimetres",
         Emf(red + EmfRecord(17, {2}) + EmfRecord(43, {0, 0, 250, -125})),
         {{95, 45, Red}, {105, 45, White}, {95, 55, White}}},
        {"isotropic",
         Emf(red + EmfRecord(17, {7}) + EmfRecord(9, {10, 20}) + EmfRecord(11, {200, 200}) +
             EmfRecord(43, {0, 0, 10, 10})),
         {{95, 95, Red}, {105, 95, White}}},
        {"world",
         Emf(red + EmfRecord(35, {Float(2), 0, 0, Float(2), 0, 0}) +
             EmfRecord(36, {Float(1), 0, 0, Float(1), Float(50), 0, 2}) + EmfRecord(43, {0, 0, 25, 25})),
         {{105, 45, Red}, {145, 45, Red}, {95, 45, White}}},
        {"path", Emf(red + triangle + EmfRecord(62, {0, 0, 0, 0})), {{90, 90, Red}, {110, 110, White}}},
        {"path as clip", Emf(red + triangle + EmfRecord(67, {5}) + all), {{90, 90, Red}, {110, 110, White}}},
        {"region as clip",
         Emf(red + EmfRecord(75, {48, 5, 32, 1, 1, 16, 0, 0, 99, 99, 0, 0, 99, 99}) + all),
         {{90, 90, Red}, {110, 90, White}}},
        {"wide curve",
         Emf(EmfRecord(95, {1, 0, 0, 0, 0, 0x10000, 20, 0, 0xFF0000, 0, 0}) + EmfRecord(37, {1}) +
             EmfRecord(2, {0, 0, 0, 0, 4, 0, 0, 0, 200, 200, 200, 200, 0})),
         {{100, 157, Blue}, {100, 130, White}}},
        {"pie", Emf(red + quarter), {{140, 60, Red}, {60, 140, White}}},
        {"pie clockwise", Emf(red + EmfRecord(57, {2}) + quarter), {{140, 60, White}, {60, 140, Red}}},
        {"first stored row",
         Emf(EmfRecord(81, {0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 80, 40, 120, 16, 0, SourceCopy, 200, 200},
                       FourColorBitmap())),
         {{50, 50, Blue}, {150, 150, Black}}},
        {"mirrored bitmap", Emf(transfer(77, SourceCopy)), {{150, 50, Red}, {50, 50, Green}}},
        {"blended bitmap", Emf(transfer(114, 0x330000)), {{50, 150, qRgb(205, 205, 205)}}},
    });
}

TEST(Metafile, TextKeepsItsSizeAlignmentAngleAndAdvances) {
    const auto text = [](int angle, int alignment, const std::string& record) {
        return InkOf(Wmf(WmfRecord(0x2FB, {-40, 0, angle, 0, 400, 0, 0, 0, 0}, std::string("DejaVu Sans\0", 12)) +
                         WmfRecord(0x12D, {0}) + WmfRecord(0x12E, {alignment}) + record));
    };
    const std::string capitals = WmfRecord(0x521, {2}, "HH" + Pack<qint16>({100, 100}));
    const QRect onBaseline = text(0, 0x18, capitals);
    EXPECT_NEAR(onBaseline.left(), 103, 2);
    EXPECT_NEAR(onBaseline.bottom(), 99, 1);
    EXPECT_NEAR(onBaseline.height(), 30, 1);
    EXPECT_NEAR(text(0, 0x00, capitals).top(), 108, 2);
    EXPECT_NEAR(text(0, 0x1E, capitals).center().x(), 100, 2);
    EXPECT_NEAR(text(900, 0x18, capitals).top(), 100 - (onBaseline.right() - 99), 2);
    EXPECT_NEAR(text(0, 0x18, WmfRecord(0xA32, {100, 10, 2, 0}, "HH" + Pack<qint16>({150, 30}))).right(), 186, 2);
    EXPECT_GT(text(0, 0x18, WmfRecord(0x521, {2}, "\xC9H" + Pack<qint16>({100, 100}))).height(), 35);

    const std::string clipped =
        EmfRecord(84, {0, 0, 0, 0, 1, 0, 0, 50, 50, 2, 76, 4, 0, 0, 57, 200, 0}, Pack<qint16>({'H', 'H'}));
    EXPECT_EQ(InkOf(Emf(clipped)).right(), 56);
}

TEST(Metafile, FailsAsAWholeWhenCutShortOrAbsurd) {
    for (const std::string& whole : {Wmf(WmfRecord(0x41B, {9, 9, 0, 0})), Emf(EmfRecord(43, {0, 0, 9, 9}))}) {
        EXPECT_TRUE(DrawMetafile(whole));
        for (std::size_t size = 0; size < whole.size(); ++size) {
            EXPECT_FALSE(DrawMetafile(whole.substr(0, size))) << size;
        }
    }
    std::vector<std::int64_t> zigzag{30'000};
    for (int i = 0; i < 30'000; ++i) {
        zigzag.insert(zigzag.end(), {i % 200, i % 2 * 30'000});
    }
    for (const std::string& file : {
             Wmf("").replace(10, 4, Pack<qint16>({30'000, 30'000})),  // a picture too large
             Emf(Pack<qint32>({43, 0})),                              // a record without a length
             Emf(EmfRecord(3, {0, 0, 0, 0, 0x7FFFFFFF})),             // points that are not there
             Emf(EmfRecord(35, {0x7FC00000, 0, 0, 0, 0, 0})),         // a factor that is no number
             Wmf(WmfRecord(0xF43, {0x20, 0xCC, 0, 2, 2, 0, 0, 9, 9, 0, 0}, FourColorBitmap().substr(0, 48))),
             Wmf(WmfRecord(0x324, zigzag)),
         }) {
        EXPECT_FALSE(DrawMetafile(file));
    }
}

TEST(Metafile, GivesUpADrawingThatTakesTooLong) {
    struct TRacingClock final : TClock {
        mutable std::uint32_t Ticks = 0;

        std::uint32_t TickCount() const override { return Ticks += 1000; }
        TUtcTime UtcNow() const override { return {}; }
        int TimeZoneBias() const override { return 0; }
    };
    const TRacingClock clock;
    std::string records = EmfRecord(43, {0, 0, 200, 200});
    EXPECT_TRUE(DrawMetafile(Emf(records)));
    records += records + records + records + records;
    EXPECT_FALSE(DrawMetafile(Emf(records)));
}

}  // namespace
