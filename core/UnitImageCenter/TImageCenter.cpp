#include "core/UnitImageCenter/TImageCenter.h"

#include <algorithm>
#include <cstdint>

#include <QGuiApplication>
#include <QScreen>

namespace {

/// Rounded: files keep whole dots per metre, so 300 dpi is stored as 11811 and would read as 299 if cut off.
int ToDpi(std::int64_t dotsPerMeter) {
    return static_cast<int>((std::clamp<std::int64_t>(dotsPerMeter, 0, INT32_MAX) * 254 + 5'000) / 10'000);
}

int ScreenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInch() * screen->devicePixelRatio()) : 96;
}

}  // namespace

void TImageCenter::UpdatePictureDpi(const TFreeBitmap& picture) {
    if (picture) {
        FPictureDpi = {ToDpi(picture.DotsPerMeter().X), ToDpi(picture.DotsPerMeter().Y)};
    } else {
        FPictureDpi = {ScreenDpi(), ScreenDpi()};
    }
}

void TImageCenter::UpdatePictureDpi(const QImage& picture) {
    FPictureDpi = {ToDpi(picture.dotsPerMeterX()), ToDpi(picture.dotsPerMeterY())};
}
