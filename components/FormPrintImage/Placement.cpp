#include "components/FormPrintImage/Placement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

/// value * numerator / denominator, rounded to the nearest, and kept within an int.
int MulDiv(int value, int numerator, int denominator) {
    if (denominator <= 0) {
        return 0;
    }
    const std::int64_t product = std::int64_t{value} * numerator;
    const std::int64_t quotient =
        (2 * product + (product < 0 ? -denominator : denominator)) / (2 * std::int64_t{denominator});
    return static_cast<int>(
        std::clamp<std::int64_t>(quotient, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// Floor(value * numerator / denominator), for sizes that are not negative.
int Scaled(int value, int numerator, int denominator) {
    return denominator > 0 ? static_cast<int>(std::int64_t{value} * numerator / denominator) : 0;
}

QSize Fitted(QSize size, QSize printable, TSizeMode mode) {
    int a = size.width();
    int b = size.height();
    const int pw = printable.width();
    const int ph = printable.height();
    if (mode == TSizeMode::ProportionalResize) {
        if (pw < a) {
            b = Scaled(b, pw, a);
            a = pw;
        }
        if (ph < b) {
            a = Scaled(a, ph, b);
            b = ph;
        }
    } else if (mode == TSizeMode::Resize) {
        a = std::min(a, pw);
        b = std::min(b, ph);
    }
    return {a, b};
}

/// The start of a span of that length at the start, middle or end of the room.
int Placed(int room, int length, int third) {
    switch (third) {
    case 0: return 0;
    case 1: return (room - length) / 2 - ((room - length) % 2 < 0 ? 1 : 0);  // Floor, also for a picture that overhangs
    default: return room - length;
    }
}

}  // namespace

QRect PicturePlacement(QSize picture, QSize pictureDpi, QSize printerDpi, QSize printable, TSizeMode mode,
                       TPosition position) {
    const QSize size = Fitted({MulDiv(picture.width(), printerDpi.width(), pictureDpi.width()),
                               MulDiv(picture.height(), printerDpi.height(), pictureDpi.height())},
                              printable, mode);
    const int column = std::clamp(position, 0, 8) % 3;
    const int row = std::clamp(position, 0, 8) / 3;
    return {Placed(printable.width(), size.width(), column), Placed(printable.height(), size.height(), row),
            size.width(), size.height()};
}
