#include "core/UnitFreeImage/Formats.h"

#include "core/UnitFreeImage/TFreeImageEntries.h"

std::string ExtensionsOf(TPictureFormat format) {
    const char* extensions = FreeImage().GetFIFExtensionList(static_cast<FREE_IMAGE_FORMAT>(format));
    return extensions ? extensions : "";
}

bool CanExportStandardBitmap(TPictureFormat format) {
    return FreeImage().FIFSupportsExportType(static_cast<FREE_IMAGE_FORMAT>(format), FIT_BITMAP);
}
