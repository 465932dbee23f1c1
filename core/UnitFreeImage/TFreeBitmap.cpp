#include "core/UnitFreeImage/TFreeBitmap.h"

#include "core/UnitFreeImage/TFreeImageEntries.h"

static_assert(FI_RGBA_BLUE == 0 && FI_RGBA_RED == 2, "the order of a pixel's bytes is part of the interface");

TFreeBitmap::TFreeBitmap(FIBITMAP* bitmap) : FBitmap(bitmap, bitmap ? FreeImage().Unload : nullptr) {}

TFreeBitmap TFreeBitmap::Allocate(int width, int height, int depth) {
    return TFreeBitmap(FreeImage().Allocate(width, height, depth, 0, 0, 0));
}

int TFreeBitmap::Width() const {
    return static_cast<int>(FreeImage().GetWidth(FBitmap.get()));
}

int TFreeBitmap::Height() const {
    return static_cast<int>(FreeImage().GetHeight(FBitmap.get()));
}

int TFreeBitmap::Depth() const {
    return static_cast<int>(FreeImage().GetBPP(FBitmap.get()));
}

TResolution TFreeBitmap::DotsPerMeter() const {
    return {static_cast<int>(FreeImage().GetDotsPerMeterX(FBitmap.get())),
            static_cast<int>(FreeImage().GetDotsPerMeterY(FBitmap.get()))};
}

void TFreeBitmap::SetDotsPerMeter(TResolution resolution) {
    FreeImage().SetDotsPerMeterX(FBitmap.get(), resolution.X);
    FreeImage().SetDotsPerMeterY(FBitmap.get(), resolution.Y);
}

std::span<char> TFreeBitmap::Bits() const {
    const std::size_t pitch = FreeImage().GetPitch(FBitmap.get());
    return {reinterpret_cast<char*>(FreeImage().GetBits(FBitmap.get())), pitch * Height()};
}

std::span<char> TFreeBitmap::Row(int y) const {
    const std::size_t pitch = FreeImage().GetPitch(FBitmap.get());
    return Bits().subspan(pitch * (Height() - 1 - y), pitch);
}

std::span<char> TFreeBitmap::Palette() const {
    RGBQUAD* colors = FreeImage().GetPalette(FBitmap.get());
    return {reinterpret_cast<char*>(colors), colors ? sizeof(RGBQUAD) << Depth() : 0};
}

bool TFreeBitmap::ConvertToStandardType() {
    FIBITMAP* bitmap = FBitmap.get();
    switch (FreeImage().GetImageType(bitmap)) {
    case FIT_BITMAP: return true;
    case FIT_UINT16: return Become(FreeImage().ConvertTo8Bits(bitmap));
    case FIT_RGB16:
    case FIT_RGBA16: return Become(FreeImage().ConvertTo24Bits(bitmap));
    case FIT_RGBF:
    case FIT_RGBAF: return Become(FreeImage().ToneMapping(bitmap, FITMO_DRAGO03, 0, 0));
    default: return bitmap && Become(FreeImage().ConvertToStandardType(bitmap, TRUE));
    }
}

bool TFreeBitmap::ConvertToDepth(int depth) {
    FIBITMAP* bitmap = FBitmap.get();
    if (!bitmap || depth == Depth()) {
        return bitmap != nullptr;
    }
    switch (depth) {
    case 1: return Become(FreeImage().Threshold(bitmap, 128));
    case 4: return Become(FreeImage().ConvertTo4Bits(bitmap));
    case 8: return Become(FreeImage().ConvertTo8Bits(bitmap));
    case 16: return Become(FreeImage().ConvertTo16Bits555(bitmap));
    case 24: return Become(FreeImage().ConvertTo24Bits(bitmap));
    case 32: return Become(FreeImage().ConvertTo32Bits(bitmap));
    default: return false;
    }
}

TFreeBitmap TFreeBitmap::Thumbnail(int longerSide) const {
    return TFreeBitmap(FreeImage().MakeThumbnail(FBitmap.get(), longerSide, TRUE));
}

std::optional<std::string> TFreeBitmap::Save(TPictureFormat format) const {
    const int flags = format == TPictureFormat::Jpeg ? JPEG_QUALITYSUPERB : 0;
    const TMemoryStream stream = OpenMemoryStream();
    BYTE* data = nullptr;
    DWORD size = 0;
    if (!FreeImage().SaveToMemory(static_cast<FREE_IMAGE_FORMAT>(format), FBitmap.get(), stream.get(), flags) ||
        !FreeImage().AcquireMemory(stream.get(), &data, &size) || size == 0) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(data), size);
}

bool TFreeBitmap::Become(FIBITMAP* converted) {
    if (converted) {
        FBitmap.reset(converted);
    }
    return converted != nullptr;
}
