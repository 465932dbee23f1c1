#pragma once

// Private to this folder: nothing else sees the library's header.
#include <FreeImage.h>

#include "core/UnitFreeImage/TFreeImage.h"

/// The entry points that we call, each without its prefix "FreeImage_".
#define FREEIMAGE_ENTRIES(ENTRY) \
    ENTRY(AcquireMemory)         \
    ENTRY(Allocate)              \
    ENTRY(CloseMemory)           \
    ENTRY(ConvertTo16Bits555)    \
    ENTRY(ConvertTo24Bits)       \
    ENTRY(ConvertTo32Bits)       \
    ENTRY(ConvertTo4Bits)        \
    ENTRY(ConvertTo8Bits)        \
    ENTRY(ConvertToStandardType) \
    ENTRY(FIFSupportsExportType) \
    ENTRY(FIFSupportsNoPixels)   \
    ENTRY(GetBPP)                \
    ENTRY(GetBits)               \
    ENTRY(GetDotsPerMeterX)      \
    ENTRY(GetDotsPerMeterY)      \
    ENTRY(GetFIFExtensionList)   \
    ENTRY(GetFIFFromFilename)    \
    ENTRY(GetFileType)           \
    ENTRY(GetFileTypeFromMemory) \
    ENTRY(GetHeight)             \
    ENTRY(GetImageType)          \
    ENTRY(GetPalette)            \
    ENTRY(GetPitch)              \
    ENTRY(GetWidth)              \
    ENTRY(LoadFromMemory)        \
    ENTRY(MakeThumbnail)         \
    ENTRY(OpenMemory)            \
    ENTRY(SaveToMemory)          \
    ENTRY(SetDotsPerMeterX)      \
    ENTRY(SetDotsPerMeterY)      \
    ENTRY(SetOutputMessage)      \
    ENTRY(Threshold)             \
    ENTRY(ToneMapping)           \
    ENTRY(Unload)

struct TFreeImageEntries {
#define DECLARE_ENTRY(name) decltype(&FreeImage_##name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
    FREEIMAGE_ENTRIES(DECLARE_ENTRY)
#undef DECLARE_ENTRY
};

/// Only after `FreeImageAvailable` has answered true.
inline const TFreeImageEntries& FreeImage() {
    return TFreeImage::Instance().Entries();
}

using TMemoryStream = std::unique_ptr<FIMEMORY, decltype(&FreeImage_CloseMemory)>;

/// A stream that reads these bytes in place or, without any, collects what is written.
inline TMemoryStream OpenMemoryStream(std::string_view bytes = {}) {
    auto* data = reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()));
    return {FreeImage().OpenMemory(data, static_cast<DWORD>(bytes.size())), FreeImage().CloseMemory};
}
