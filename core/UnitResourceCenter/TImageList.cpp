#include "core/UnitResourceCenter/TImageList.h"

#include <algorithm>

#include <QIcon>
#include <QPixmap>

namespace {

constexpr QRgb MaskColor = qRgb(0xFF, 0x00, 0xFF);
constexpr QRgb Transparent = 0;

QImage BlankImage(QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Transparent);
    return image;
}

/// Keeps the device pixel ratio, and so the sharpness.
QImage WithLogicalSize(const QImage& image, QSize size) {
    return image.scaled(size * image.devicePixelRatio(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

QImage MaskedBitmap(const QImage& bitmap) {
    QImage masked = bitmap.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < masked.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
        std::replace(line, line + masked.width(), MaskColor, Transparent);
    }
    return masked;
}

int TImageList::AddMasked(const QImage& bitmap) {
    FImages.push_back(bitmap.isNull() ? BlankImage(FSize) : WithLogicalSize(MaskedBitmap(bitmap), FSize));
    return Count() - 1;
}

QImage TImageList::Image(int position) const {
    return position >= 0 && position < Count() ? FImages[position] : QImage();
}

QIcon TImageList::Icon(int position) const {
    return QPixmap::fromImage(Image(position));
}
