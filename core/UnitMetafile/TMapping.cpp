#include "core/UnitMetafile/TMapping.h"

#include <algorithm>
#include <cmath>

namespace metafile {
namespace {

/// Pixels for each unit of the window.
QSizeF ScaleOf(const TMapping& mapping, QSizeF pixelsPerMillimeter) {
    const auto ratio = [](double viewport, double window) {
        return viewport != 0 && window != 0 ? viewport / window : 1;
    };
    const double x = ratio(mapping.Viewport.width(), mapping.Window.width());
    const double y = ratio(mapping.Viewport.height(), mapping.Window.height());
    const double smaller = std::min(std::abs(x), std::abs(y));
    const QSizeF millimeter(pixelsPerMillimeter.width(), -pixelsPerMillimeter.height());  // measures count upwards
    switch (mapping.Mode) {
    case TMapMode::LowMetric: return millimeter / 10;
    case TMapMode::HighMetric: return millimeter / 100;
    case TMapMode::LowEnglish: return millimeter * 25.4 / 100;
    case TMapMode::HighEnglish: return millimeter * 25.4 / 1000;
    case TMapMode::Twips: return millimeter * 25.4 / 1440;
    case TMapMode::Isotropic: return {std::copysign(smaller, x), std::copysign(smaller, y)};
    case TMapMode::Anisotropic: return {x, y};
    default: return {1, 1};
    }
}

}  // namespace

QTransform TMapping::Page(QSizeF pixelsPerMillimeter) const {
    return Stretching({Window.topLeft(), QSizeF(1, 1)}, {Viewport.topLeft(), ScaleOf(*this, pixelsPerMillimeter)});
}

QTransform Stretching(const QRectF& from, const QRectF& to) {
    const double x = to.width() / from.width();
    const double y = to.height() / from.height();
    return {x, 0, 0, y, to.x() - from.x() * x, to.y() - from.y() * y};
}

}  // namespace metafile
