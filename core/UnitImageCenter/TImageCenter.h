#pragma once

#include <QImage>

#include "core/UnitFreeImage/TFreeBitmap.h"
#include "core/UnitFreeImage/TFreeImage.h"

/// What the picture routines remember from one call to the next.
class TImageCenter : public TProcessWide<TImageCenter> {
public:
    /// The dots per inch of the last picture decoded, saved or captured; 0 before any.
    TResolution PictureDpi() const { return FPictureDpi; }

    /// Takes the picture's resolution in whole dots per inch, or the screen's when there is no picture.
    void UpdatePictureDpi(const TFreeBitmap& picture = TFreeBitmap());

    /// Takes the resolution that a picture in memory carries in whole dots per inch, without copying it.
    void UpdatePictureDpi(const QImage& picture);

    /// The imaging library's words on why the last picture could not be read, if it had any.
    const std::string& LastMessage() const { return TFreeImage::Instance().LastMessage(); }

private:
    TResolution FPictureDpi;
};
