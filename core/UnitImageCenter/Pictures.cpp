#include "core/UnitImageCenter/Pictures.h"

#include <algorithm>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include "core/UnitFreeImage/Decoding.h"
#include "core/UnitImageCenter/Conversions.h"
#include "core/UnitImageCenter/TImageCenter.h"
#include "core/UnitMetafile/Metafile.h"
#include "core/UnitUtils/Strings.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"

namespace {

constexpr std::uint64_t MaxMetafileSize = 256 * 1024 * 1024;
constexpr int LastFormatInFilter = 28;

std::optional<QImage> HandOver(TFreeBitmap picture) {
    if (picture) {
        TImageCenter::Instance().UpdatePictureDpi(picture);
    }
    return FreeBitmapToVclBitmap(std::move(picture));
}

std::optional<QImage> DrawMetafileFile(const std::string& fileName) {
    const TFileHandle file = TFileHandle::OpenToRead(fileName);
    return file && file.Size() <= MaxMetafileSize ? DrawMetafile(ReadFile(fileName).value_or("")) : std::nullopt;
}

std::string MasksOf(TPictureFormat format) {
    return "*." + ReplaceAll(ExtensionsOf(format), ",", ";*.");
}

TPictureFormat LibraryFormatOf(TSaveFormat format) {
    switch (format) {
    case TSaveFormat::Jpeg: return TPictureFormat::Jpeg;
    case TSaveFormat::Png: return TPictureFormat::Png;
    default: return TPictureFormat::Bmp;
    }
}

int LongerSideToFit(std::int64_t width, std::int64_t height, QSize box) {
    if (width > box.width()) {
        height = box.width() * height / width;
        width = box.width();
    }
    if (height > box.height()) {
        width = box.height() * width / height;
        height = box.height();
    }
    return static_cast<int>(std::max(width, height));
}

}  // namespace

std::optional<QImage> LoadBitmapFromFile(const std::string& fileName) {
    if (IsMetafileName(fileName)) {
        return LoadMetafileBitmap(fileName);
    }
    return FreeImageAvailable() ? HandOver(DecodePictureFile(fileName)) : std::nullopt;
}

std::optional<QImage> LoadBitmapFromStream(std::string_view bytes) {
    return FreeImageAvailable() ? HandOver(DecodePicture(bytes)) : std::nullopt;
}

std::optional<QImage> LoadBitmapFromText(std::string_view text) {
    const std::optional<std::string> bytes = TryDecodeText(text, TEncoding::Detect);
    return bytes ? LoadBitmapFromStream(*bytes) : std::nullopt;
}

std::optional<QImage> LoadMetafileBitmap(const std::string& fileName) {
    if (!IsMetafileName(fileName) || !FreeImageAvailable()) {
        return std::nullopt;
    }
    TFreeImage::Instance().SetLastMessage("");
    return HandOver(ToFreeBitmap(DrawMetafileFile(fileName).value_or(QImage())));
}

bool IsMetafileName(std::string_view fileName) {
    const std::string extension = LowerCase(ExtensionOf(fileName));
    return extension == ".wmf" || extension == ".emf";
}

bool CanLoadPicture(const std::string& fileName) {
    return FreeImageAvailable() && (IsMetafileName(fileName) || IsKnownPictureFile(fileName));
}

std::string PictureFileFilter() {
    if (!FreeImageAvailable()) {
        return "";
    }
    std::string masks = MasksOf(TPictureFormat::Bmp);
    for (int number = 1; number <= LastFormatInFilter; ++number) {
        if (const TPictureFormat format{number}; CanExportStandardBitmap(format)) {
            masks += ";" + MasksOf(format);
        }
    }
    return masks + ";*.wmf;*.emf";
}

std::optional<std::string> SaveBitmapToStream(const QImage& bitmap, TSaveFormat format, int maxDepth) {
    if (!FreeImageAvailable()) {
        return std::nullopt;
    }
    TFreeBitmap picture = ToFreeBitmap(bitmap);
    if (!ReduceBitDepthForFormat(picture, LibraryFormatOf(format), maxDepth)) {
        return std::nullopt;
    }
    TImageCenter::Instance().UpdatePictureDpi(picture);
    return picture.Save(LibraryFormatOf(format));
}

std::optional<std::string> SaveBitmapToText(const QImage& bitmap, TSaveFormat format, int maxDepth) {
    const std::optional<std::string> bytes = SaveBitmapToStream(bitmap, format, maxDepth);
    return bytes ? std::optional(EncodeString(*bytes, TEncoding::Detect)) : std::nullopt;
}

std::optional<QImage> FitBitmapInto(const QImage& source, int maxWidth, int maxHeight) {
    const QSize box(maxWidth, maxHeight == 0 ? maxWidth : maxHeight);
    if (!FreeImageAvailable() || box.isEmpty()) {
        return std::nullopt;
    }
    if (source.width() <= box.width() && source.height() <= box.height()) {
        return source;
    }
    return FreeBitmapToVclBitmap(ToFreeBitmap(source).Thumbnail(LongerSideToFit(source.width(), source.height(), box)));
}

std::optional<std::string> ResizeEncodedPicture(std::string_view text, int maxWidth, int maxHeight,
                                                TEncoding encoding) {
    const std::optional<QImage> bitmap = LoadBitmapFromText(text);
    const std::optional<QImage> fitted = bitmap ? FitBitmapInto(*bitmap, maxWidth, maxHeight) : std::nullopt;
    const std::optional<std::string> bytes = fitted ? SaveBitmapToStream(*fitted, TSaveFormat::Jpeg, 24) : std::nullopt;
    std::string encoded = bytes ? EncodeString(*bytes, encoding) : "";
    return encoded.empty() ? std::nullopt : std::optional(std::move(encoded));
}

std::optional<QImage> CaptureDesktopBitmap() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!FreeImageAvailable() || !screen) {
        return std::nullopt;
    }
    QImage bitmap = screen->grabWindow().toImage().convertToFormat(QImage::Format_RGB32);
    if (bitmap.isNull()) {
        return std::nullopt;
    }
    bitmap.setDevicePixelRatio(1);
    TImageCenter::Instance().UpdatePictureDpi();
    return bitmap;
}
