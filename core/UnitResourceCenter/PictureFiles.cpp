#include "core/UnitResourceCenter/PictureFiles.h"

#include <cstdlib>

#include <QBuffer>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

QImage DecodeBitmapFile(std::string_view file) {
    QImage bitmap = QImage::fromData(QByteArrayView(file.data(), std::ssize(file)), "BMP");
    if (std::abs(bitmap.dotsPerMeterX() - DoubleSizeDotsPerMeter) <= 1) {  // programs round it either way
        bitmap.setDevicePixelRatio(2);
    }
    return bitmap;
}

QIcon DecodeIconFile(std::string_view file) {
    QByteArray bytes = QByteArray::fromRawData(file.data(), std::ssize(file));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "ICO");
    reader.setAutoDetectImageFormat(false);
    QIcon icon;
    for (QImage image; reader.read(&image);) {
        icon.addPixmap(QPixmap::fromImage(image));
        if (!reader.jumpToNextImage()) {
            break;
        }
    }
    return icon;
}
