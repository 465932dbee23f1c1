#pragma once

#include <filesystem>
#include <string>

#include <QColor>
#include <QImage>

#include "components/UnitThumb/TThumbItem.h"
#include "components/UnitThumb/TThumbList.h"
#include "core/UnitResourceCenter/TResourceCenter.h"
#include "platform/system/Files.h"
#include "tests/support/Commands.h"
#include "tests/support/TSandbox.h"

/// Has ImageMagick draw a picture of one colour, or of a pattern such as "gradient:red-blue".
inline void MakePicture(const std::string& path, const std::string& size, const std::string& content) {
    if (const std::filesystem::path folder = std::filesystem::path(path).parent_path(); !folder.empty()) {
        std::filesystem::create_directories(folder);
    }
    OutputOf({"convert", "-size", size, content.find(':') == std::string::npos ? "xc:" + content : content, path});
}

/// Sets the file's time of last writing, in seconds since 1970.
inline void SetFileTime(const std::string& path, long seconds) {
    OutputOf({"touch", "-m", "-d", "@" + std::to_string(seconds), path});
}

/// The colour in the middle of the item's thumbnail; black when it has none.
inline QColor MiddleOf(const TThumbItem& item) {
    const QImage& bitmap = item.Bitmap().value_or(QImage());
    return bitmap.isNull() ? QColor(Qt::black) : bitmap.pixelColor(bitmap.width() / 2, bitmap.height() / 2);
}

/// Near enough for a JPEG of one colour.
inline bool IsNear(const QColor& colour, Qt::GlobalColor expected) {
    const QColor wanted(expected);
    return std::abs(colour.red() - wanted.red()) < 24 && std::abs(colour.green() - wanted.green()) < 24 &&
           std::abs(colour.blue() - wanted.blue()) < 24;
}

inline void UseComponentTexts(const char* language) {
    ResourceCenter().SetLanguage(language);
    ResourceCenter().SetFolder(BuiltProgram("superform"));
}
