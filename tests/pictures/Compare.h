#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>

#include <QImage>

#include "tests/support/Commands.h"

/// A picture file as ImageMagick reads it.
inline QImage ReadByPeer(const std::string& fileName) {
    return QImage::fromData(QByteArray::fromStdString(OutputOf({"convert", fileName, "-depth", "8", "ppm:-"})));
}

/// The share of the pixels in which some channel differs by more than the tolerance; 1 when the sizes differ.
inline double ShareOfDifference(const QImage& a, const QImage& b, int tolerance) {
    if (a.isNull() || a.size() != b.size()) {
        return 1;
    }
    int different = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const auto gap = [&](int (*channel)(QRgb)) {
                return std::abs(channel(a.pixel(x, y)) - channel(b.pixel(x, y)));
            };
            different += std::max({gap(qRed), gap(qGreen), gap(qBlue)}) > tolerance ? 1 : 0;
        }
    }
    return static_cast<double>(different) / (a.width() * a.height());
}
