#include "components/UnitPictavoBox/EditorPath.h"

#include <filesystem>

#include <QSettings>
#include <QStandardPaths>

#include "core/UnitDataEngine.h"
#include "core/UnitUtils/Unicode.h"

namespace {

constexpr std::string_view StoreSection = "SuperForm.Controls.Pictav";
constexpr std::string_view EditorKey = "ImageEditor";

/// The user's settings of the picture box, and those that its predecessor kept under another name.
QSettings Settings() {
    return QSettings("MorvantaCo", "Pictavo");
}

QSettings LegacySettings() {
    return QSettings("VB And VBA Program Settings", "Morvanta Pictavo");
}

/// Programs that open a BMP file given on their command line, and save it in place, each in a process of its own
/// while the box watches it. GIMP does so when asked for a new instance. Krita and Drawing are left out: they hand the
/// file to a window of theirs that is already open and end at once, and have no way to be kept from it.
constexpr const char* UsualEditors[] = {"kolourpaint", "pinta", "mtpaint", "gimp"};

}  // namespace

std::string LoadEditorPath() {
    if (DataStoreAssigned()) {
        return DataStoreReadString(StoreSection, EditorKey, "");
    }
    std::string path = ToText(Settings().value(ToQString(EditorKey)).toString());
    return path.empty() ? ToText(LegacySettings().value("General/Image Editor").toString()) : path;
}

void SaveEditorPath(const std::string& path) {
    if (DataStoreAssigned()) {
        DataStoreWriteString(StoreSection, EditorKey, path);
        return;
    }
    QSettings settings = Settings();
    settings.setValue(ToQString(EditorKey), ToQString(path));
}

std::string FindDefaultEditor() {
    for (const char* name : UsualEditors) {
        if (const QString found = QStandardPaths::findExecutable(name); !found.isEmpty()) {
            return ToText(found);
        }
    }
    return {};
}

std::vector<std::string> EditorArguments(const std::string& editor, const std::string& file) {
    const std::string name = std::filesystem::path(editor).filename().string();
    if (name == "gimp" || name.starts_with("gimp-")) {
        return {"--new-instance", file};
    }
    return {file};
}
