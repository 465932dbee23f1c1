#include "components/UnitThumb/ThumbDialog.h"

#include <QIcon>

#include "components/UnitThumb/TFrmThumbDialog.h"
#include "components/UnitThumb/TThumbList.h"
#include "components/UnitThumb/TThumbPickerMemory.h"

bool PickPicturesWithThumbs(int language, std::vector<std::string>& files, const QIcon& icon, QWidget* parent) {
    TThumbPickerMemory* memory = TThumbPickerMemory::Current();
    TFrmThumbDialog dialog(parent, memory ? memory->LastFolder : "");
    dialog.SetLanguage(language);
    if (!icon.isNull()) {
        dialog.setWindowIcon(icon);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    if (memory) {
        memory->LastFolder = dialog.SelectedFolder();
    }
    files = dialog.List().GetSelectedFiles();
    return true;
}
