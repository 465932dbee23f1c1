#include "components/ScanImg/TScanImage.h"

#include "components/UnitComponent/ComponentTexts.h"
#include "core/UnitImageCenter/Pictures.h"
#include "core/UnitImageCenter/TImageCenter.h"
#include "core/UnitUtils/TextFiles.h"
#include "platform/desktop/scanner/TScanner.h"
#include "platform/system/Files.h"

namespace {

TScannerTexts ScannerTexts(int language) {
    const TResourceStringTable table = ComponentTexts("SuperFormScan", language);
    return {.ChooseCaption = table.Get("ChooseCaption"),
            .ScanCaption = table.Get("ScanCaption"),
            .Source = table.Get("Source"),
            .Mode = table.Get("Mode"),
            .Resolution = table.Get("Resolution"),
            .DotsPerInch = table.Get("DotsPerInch"),
            .ModeColor = table.Get("ModeColor"),
            .ModeGray = table.Get("ModeGray"),
            .ModeLineart = table.Get("ModeLineart"),
            .Ok = table.Get("OK"),
            .Scan = table.Get("Scan"),
            .Cancel = table.Get("Cancel"),
            .NoScanner = table.Get("NoScanner"),
            .Failed = table.Get("Failed"),
            .NoSource = table.Get("NoSource"),
            .NoPicture = table.Get("NoPicture"),
            .Unreadable = table.Get("Unreadable")};
}

/// A temporary file's name, whose file is deleted when the name goes, however the scan ended.
class TTemporaryName {
public:
    explicit TTemporaryName(std::string_view extension) : FName(NewTempFileName(extension)) {}
    ~TTemporaryName() { DeleteFile(FName); }
    TTemporaryName(const TTemporaryName&) = delete;
    TTemporaryName& operator=(const TTemporaryName&) = delete;

    const std::string& Name() const { return FName; }

private:
    std::string FName;
};

}  // namespace

void TScanImage::SelectSource(QWidget* parent) {
    TScanner(ScannerTexts(FLanguage)).SelectSource(parent);
}

int TScanImage::AcquireToFile(QWidget* parent, const std::string& fileName) {
    const std::optional<QImage> picture = TScanner(ScannerTexts(FLanguage)).Acquire(parent);
    const std::optional<std::string> bytes =
        picture ? SaveBitmapToStream(*picture, TSaveFormat::Bmp, 24) : std::nullopt;
    return bytes && ReplaceFile(fileName, *bytes) ? 1 : 0;
}

std::optional<QImage> TScanImage::Acquire(QWidget* parent, int mode) {
    if (mode == ThroughFile) {
        const TTemporaryName file(".bmp");
        if (file.Name().empty()) {
            return std::nullopt;
        }
        return AcquireToFile(parent, file.Name()) == 1 ? LoadBitmapFromFile(file.Name()) : std::nullopt;
    }
    if (mode != InMemory) {
        return std::nullopt;
    }
    std::optional<QImage> picture = TScanner(ScannerTexts(FLanguage)).Acquire(parent);
    if (picture) {
        TImageCenter::Instance().UpdatePictureDpi(*picture);
    }
    return picture;
}
