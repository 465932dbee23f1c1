#pragma once

#include <QIcon>
#include <QImage>

/// What the picture print dialog needs of the picture that it prints: a picture box, or a pager's picture page.
class TPrintablePicture {
public:
    virtual ~TPrintablePicture() = default;

    /// False when there is no picture to copy.
    virtual bool CopyToBitmap(QImage& bitmap) const = 0;

    /// The resolution to print at, when the picture applies one and both values are above 0.
    virtual bool GetPrintDpi(int& x, int& y) const = 0;

    /// Percent.
    virtual int Zoom() const = 0;

    /// The language number of the box's string table "SuperFormPicture": 1 "pt", 2 "eg", 3 "sp", another the program's.
    virtual int Language() const = 0;

    /// Image 9 of the box's tool bar pictures.
    virtual QIcon DialogIcon() const = 0;
};
