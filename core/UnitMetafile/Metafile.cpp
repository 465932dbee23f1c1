#include "core/UnitMetafile/Metafile.h"

#include <QImage>

#include "core/PictureLimits.h"
#include "core/UnitMetafile/Formats.h"
#include "core/UnitMetafile/TCanvas.h"

using namespace metafile;

namespace {

/// The rasteriser's coordinates are of 16 bits.
constexpr double MaxSide = 32'000;

std::optional<TFrame> ReadFrame(std::string_view bytes) {
    try {
        const TFrame frame = emf::HasSignature(bytes) ? emf::ReadFrame(bytes) : wmf::ReadFrame(bytes);
        return frame.Area.isEmpty() ? std::nullopt : std::optional(frame);
    } catch (const EMetafileError&) {
        return std::nullopt;
    }
}

QImage BlankPage(const TFrame& frame) {
    const QSizeF size = frame.Area.size().expandedTo({1, 1});
    if (size.width() > MaxSide || size.height() > MaxSide ||
        !IsAcceptablePictureSize(qRound(size.width()), qRound(size.height()))) {
        return {};
    }
    QImage page(size.toSize(), QImage::Format_RGB32);
    page.fill(Qt::white);
    const QSize dotsPerMeter = (frame.PixelsPerMillimeter * 1000).boundedTo({1e6, 1e6}).toSize();
    page.setDotsPerMeterX(dotsPerMeter.width());
    page.setDotsPerMeterY(dotsPerMeter.height());
    return page;
}

}  // namespace

std::optional<QImage> DrawMetafile(std::string_view bytes) {
    const std::optional<TFrame> frame = ReadFrame(bytes);
    QImage page = frame ? BlankPage(*frame) : QImage();
    return PlayMetafile(bytes, page) ? std::optional(page) : std::nullopt;
}

bool PlayMetafile(std::string_view bytes, QImage& bitmap) {
    const std::optional<TFrame> frame = ReadFrame(bytes);
    if (!frame || bitmap.isNull()) {
        return false;
    }
    try {
        TCanvas canvas(bitmap, *frame);
        emf::HasSignature(bytes) ? emf::Play(bytes, canvas) : wmf::Play(bytes, canvas);
        return true;
    } catch (const EMetafileError&) {
        return false;
    }
}
