#include "core/UnitImageCenter/Pictures.h"
#include "core/UnitImageCenter/TImageCenter.h"
#include "fuzz/Fuzz.h"

// The library reads in mvPicture, a program of its own, whose crashes reach this one only as no picture. What this
// process does with the answer, and with the picture, is the finding.
void Fuzz(std::string_view input) {
    const TFreeImage binding;
    const TImageCenter center;
    if (const std::optional<QImage> bitmap = LoadBitmapFromStream(input)) {
        // From here on the library works in this process, on whatever size and resolution the file has claimed.
        Require(SaveBitmapToStream(FitBitmapInto(*bitmap, 8).value(), TSaveFormat::Jpeg, 24).has_value());
    }
    Require(binding.State() == TLibraryState::Ready);
}
