#include <gmock/gmock.h>

#include "platform/desktop/scanner/ScanFrames.h"

namespace {

using namespace std::string_literals;
using TFormat = TFrameLayout::TFormat;

std::optional<QImage> Assemble(const std::vector<std::pair<TFrameLayout, std::string>>& frames) {
    TScannedPicture picture;
    for (const auto& [layout, bytes] : frames) {
        if (!picture.BeginFrame(layout) || !picture.Append(bytes.data(), bytes.size())) {
            return std::nullopt;
        }
    }
    return picture.Picture(300);
}

struct Case {
    const char* Name;
    std::vector<std::pair<TFrameLayout, std::string>> Frames;
    std::vector<QRgb> FirstLine;
    int Lines;
};

TEST(ScanFrames, TurnEveryKindOfFrameIntoColours) {
    const std::string words16 = [] {
        const std::uint16_t samples[] = {0xFFFF, 0x8000, 0x0000};
        return std::string(reinterpret_cast<const char*>(samples), sizeof samples);
    }();
    for (const auto& [name, frames, firstLine, lines] :
         {Case{"grey",
               {{{TFormat::Gray, 3, 3, 8}, "\x00\x80\xFF\x10\x20\x30"s}},
               {qRgb(0, 0, 0), qRgb(128, 128, 128), qRgb(255, 255, 255)},
               2},
          Case{"grey of 16 bits",
               {{{TFormat::Gray, 6, 3, 16}, words16}},
               {qRgb(255, 255, 255), qRgb(128, 128, 128), qRgb(0, 0, 0)},
               1},
          Case{"line art, with a padded line, where a set bit is black",
               {{{TFormat::Gray, 2, 10, 1}, "\xA0\x40"s}},
               {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(255, 255, 255),
                qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(0, 0, 0)},
               1},
          Case{"colour line art, where a set bit is full intensity",
               {{{TFormat::Rgb, 1, 2, 1}, "\xE8"s}},
               {qRgb(255, 255, 255), qRgb(0, 255, 0)},
               1},
          Case{"three passes of line art",
               {{{TFormat::Red, 1, 3, 1}, "\xC0"s},
                {{TFormat::Green, 1, 3, 1}, "\x80"s},
                {{TFormat::Blue, 1, 3, 1}, "\x20"s}},
               {qRgb(255, 255, 0), qRgb(255, 0, 0), qRgb(0, 0, 255)},
               1},
          Case{"colour",
               {{{TFormat::Rgb, 6, 2, 8}, "\xFF\x00\x00\x00\x10\x20"s}},
               {qRgb(255, 0, 0), qRgb(0, 16, 32)},
               1},
          Case{"three passes, in any order",
               {{{TFormat::Blue, 2, 2, 8}, "\x30\x03"s},
                {{TFormat::Red, 2, 2, 8}, "\x10\x01"s},
                {{TFormat::Green, 2, 2, 8}, "\x20\x02"s}},
               {qRgb(16, 32, 48), qRgb(1, 2, 3)},
               1},
          Case{"a line that came in part is left out",
               {{{TFormat::Gray, 2, 2, 8}, "\x01\x02\x03"s}},
               {qRgb(1, 1, 1), qRgb(2, 2, 2)},
               1}}) {
        SCOPED_TRACE(name);
        const std::optional<QImage> picture = Assemble(frames);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->format(), QImage::Format_RGB32);
        ASSERT_EQ(picture->size(), QSize(int(firstLine.size()), lines));
        for (int x = 0; x < picture->width(); ++x) {
            EXPECT_EQ(picture->pixel(x, 0), firstLine[x]) << "pixel " << x;
        }
        EXPECT_EQ(picture->dotsPerMeterX(), 11811);
        EXPECT_EQ(picture->dotsPerMeterY(), 11811);
    }
}

TEST(ScanFrames, RefuseWhatCannotMakeAPicture) {
    for (const auto& [name, frames] :
         std::vector<std::pair<const char*, std::vector<std::pair<TFrameLayout, std::string>>>>{
             {"no whole line", {{{TFormat::Gray, 4, 4, 8}, "abc"}}},
             {"lines too short for their pixels", {{{TFormat::Rgb, 5, 2, 8}, "abcdef"}}},
             {"a depth of 4", {{{TFormat::Gray, 2, 4, 4}, "ab"}}},
             {"no pixels", {{{TFormat::Gray, 0, 0, 8}, ""}}},
             {"an unknown frame", {{{static_cast<TFormat>(7), 1, 1, 8}, "a"}}},
             {"a line wider than a picture may be", {{{TFormat::Gray, 200'000, 200'000, 8}, "a"}}},
             {"two colour frames", {{{TFormat::Rgb, 3, 1, 8}, "abc"}, {{TFormat::Rgb, 3, 1, 8}, "abc"}}},
             {"red twice",
              {{{TFormat::Red, 1, 1, 8}, "a"}, {{TFormat::Red, 1, 1, 8}, "a"}, {{TFormat::Green, 1, 1, 8}, "a"}}},
             {"passes of different widths",
              {{{TFormat::Red, 1, 1, 8}, "a"}, {{TFormat::Green, 2, 2, 8}, "ab"}, {{TFormat::Blue, 1, 1, 8}, "a"}}},
             {"a missing pass", {{{TFormat::Red, 1, 1, 8}, "a"}, {{TFormat::Green, 1, 1, 8}, "a"}}}}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Assemble(frames));
    }
}

TEST(ScanFrames, StopAFrameThatGrowsBeyondThePictureLimits) {
    TScannedPicture picture;
    ASSERT_TRUE(picture.BeginFrame({TFrameLayout::Gray, 12'500, 100'000, 1}));
    const std::string lines(12'500 * 100, 'x');
    for (int piece = 0; piece < 10; ++piece) {
        ASSERT_TRUE(picture.Append(lines.data(), lines.size())) << piece;
    }
    EXPECT_FALSE(picture.Append("x", 1)) << "a thousand lines of 100 000 pixels are the most";
}

}  // namespace
