#pragma once

#include <QRectF>
#include <QTransform>

namespace metafile {

/// The picture's place on the device that it was recorded for.
struct TFrame {
    QRectF Area;  ///< in that device's pixels
    QSizeF PixelsPerMillimeter;
};

enum class TMapMode {
    Text = 1,
    LowMetric = 2,
    HighMetric = 3,
    LowEnglish = 4,
    HighEnglish = 5,
    Twips = 6,
    Isotropic = 7,
    Anisotropic = 8,
};

/// The way from the coordinates of the records to the pixels of the device.
struct TMapping {
    QTransform World;
    TMapMode Mode = TMapMode::Text;
    QRectF Window{0, 0, 1, 1};  ///< a negative size turns an axis round
    QRectF Viewport{0, 0, 1, 1};

    /// The step after `World`, from the window to the viewport.
    QTransform Page(QSizeF pixelsPerMillimeter) const;
};

/// Maps one rectangle onto another; the sizes may be negative, but those of `from` not 0.
QTransform Stretching(const QRectF& from, const QRectF& to);

}  // namespace metafile
