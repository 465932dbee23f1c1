#include "resources/packer/Pictures.h"

#include <array>
#include <cstdint>
#include <stdexcept>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "core/UnitResourceCenter/PictureFiles.h"

namespace {

constexpr std::array IconSizes{16, 24, 32, 48, 64, 128, 256};

class TDrawing {
public:
    explicit TDrawing(std::string_view svg) : FRenderer(QByteArray(svg.data(), std::ssize(svg))) {
        if (!FRenderer.isValid() || Size().isEmpty()) {
            throw std::runtime_error("the file is no SVG drawing with a size");
        }
    }

    QSize Size() const { return FRenderer.defaultSize(); }

    QImage Draw(QSize size) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        FRenderer.render(&painter);
        painter.end();
        return image.convertToFormat(QImage::Format_ARGB32);
    }

private:
    QSvgRenderer FRenderer;
};

/// Appends little-endian numbers of `width` bytes each.
void Put(std::string& file, int width, std::initializer_list<std::int64_t> numbers) {
    for (const std::int64_t number : numbers) {
        for (int i = 0; i < width; ++i) {
            file += static_cast<char>(number >> (8 * i));
        }
    }
}

/// A file header and a version 4 information header, the first that can describe an alpha channel. Qt reads such files
/// but does not write them.
std::string BitmapHeaders(const QImage& image) {
    constexpr int InfoSize = 108;
    constexpr int PixelsOffset = 14 + InfoSize;
    constexpr int BitFields = 3;
    constexpr int Srgb = 0x73524742;

    std::string file = "BM";
    Put(file, 4, {PixelsOffset + image.sizeInBytes(), 0, PixelsOffset});
    Put(file, 4, {InfoSize, image.width(), image.height()});
    Put(file, 2, {1, 32});  // planes, bits per pixel
    Put(file, 4, {BitFields, image.sizeInBytes(), DoubleSizeDotsPerMeter, DoubleSizeDotsPerMeter, 0, 0});
    Put(file, 4, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, Srgb});  // red, green, blue, alpha
    file.resize(PixelsOffset);
    return file;
}

std::string PngFile(const QImage& image) {
    QBuffer buffer;
    image.save(&buffer, "PNG");
    return buffer.data().toStdString();
}

}  // namespace

std::string DrawBitmapFile(std::string_view svg) {
    TDrawing drawing(svg);
    const QImage image = drawing.Draw(drawing.Size() * 2);
    std::string file = BitmapHeaders(image);
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            Put(file, 4, {image.pixel(x, y)});
        }
    }
    return file;
}

/// The pictures are PNG files. Qt's own writer would shrink those above 128 pixels.
std::string DrawIconFile(std::string_view svg) {
    constexpr std::int64_t DirectorySize = 6 + 16 * IconSizes.size();

    TDrawing drawing(svg);
    std::string directory;
    std::string pictures;
    Put(directory, 2, {0, 1, IconSizes.size()});
    for (const int size : IconSizes) {
        const std::string png = PngFile(drawing.Draw({size, size}));
        Put(directory, 1, {size, size, 0, 0});  // 256 is written as 0
        Put(directory, 2, {1, 32});
        Put(directory, 4, {std::ssize(png), DirectorySize + std::ssize(pictures)});
        pictures += png;
    }
    return directory + pictures;
}
