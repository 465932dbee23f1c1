#pragma once

#include <vector>

#include <QImage>

class QIcon;

/// The bitmap with its magenta pixels made transparent.
QImage MaskedBitmap(const QImage& bitmap);

/// Pictures of one logical size, by position.
class TImageList {
public:
    explicit TImageList(QSize size = {16, 16}) : FSize(size) {}

    QSize Size() const { return FSize; }
    int Count() const { return static_cast<int>(FImages.size()); }

    /// Appends the bitmap, masked and brought to the list's size, and answers its position. A null bitmap takes up its
    /// position as a transparent picture.
    int AddMasked(const QImage& bitmap);

    // Null for a position out of range.
    QImage Image(int position) const;
    QIcon Icon(int position) const;

private:
    QSize FSize;
    std::vector<QImage> FImages;
};
