// The program in which the user edits a picture box's picture. The box hands it a copy in a temporary file, and takes
// the picture back each time that file is saved, until the program ends or another command is given.

#include "components/UnitPictavoBox/EditorPath.h"
#include "components/UnitPictavoBox/TPictavoBox.h"
#include "core/UnitUtils/TextFiles.h"
#include "platform/system/Files.h"
#include "platform/system/Prompts.h"
#include "widgets/UnitUtils/FileDialogs.h"

namespace {

constexpr int EditorTitleText = 51;
constexpr int EditorFilterText = 56;
constexpr int CannotReloadText = 135;

std::filesystem::file_time_type FileAge(const std::string& path) {
    std::error_code error;
    return std::filesystem::last_write_time(path, error);
}

}  // namespace

void TPictavoBox::ConfigureEditor() {
    TFileDialog dialog{.Owner = this,
                       .Name = "dlgImageEditor",
                       .Title = GetText(EditorTitleText),
                       .Filter = GetText(EditorFilterText),
                       .FileName = LoadEditorPath()};
    if (const std::optional<std::string> chosen = dialog.AskToOpen()) {
        SaveEditorPath(*chosen);
    }
}

void TPictavoBox::EditImage() {
    std::string editor = LoadEditorPath();
    if (editor.empty()) {
        editor = FindDefaultEditor();
    }
    if (editor.empty()) {
        ConfigureEditor();
        editor = LoadEditorPath();
    }
    const std::optional<std::string> bytes =
        editor.empty() || !HasImage() ? std::nullopt : SaveBitmapToStream(FPicture, TSaveFormat::Bmp, 24);
    if (!bytes) {
        return;
    }
    StopEditing();
    FEditorFile = NewTempFileName(".bmp");
    if (!FEditorFile.empty() && ReplaceFile(FEditorFile, *bytes)) {
        FEditorProcess = StartProcess(editor, EditorArguments(editor, FEditorFile));
    }
    // One that has started and ended at once may have handed the file to a window of its own: the edit goes on.
    if (!FEditorProcess) {
        StopEditing();
        return;
    }
    FEditorFileAge = FileAge(FEditorFile);
    FEditorSaved = false;
    FEditingTask.Start();
}

bool TPictavoBox::IsEditing() const {
    return !FEditorFile.empty();
}

void TPictavoBox::StopEditing() {
    if (!FEditorFile.empty()) {
        DeleteFile(FEditorFile);
    }
    FEditorFile.clear();
    FEditorProcess.reset();
    FEditingTask.SetLoop(false);
    FEditingTask.Stop();
}

/// A file that the editor still holds locked is taken at a later tick. An editor that ends before it has saved the
/// file may have handed it to a window of its own that was already open: the file then stays, and is watched, until
/// it disappears, another command is given or the box goes.
void TPictavoBox::PollEditor() {
    FEditingTask.SetLoop(true);
    if (!FileExists(FEditorFile)) {
        StopEditing();
        return;
    }
    const std::filesystem::file_time_type age = FileAge(FEditorFile);
    if (age == FEditorFileAge) {
        if (FEditorSaved && !IsProcessRunning(FEditorProcess)) {
            StopEditing();
        }
    } else if (!IsFileLocked(FEditorFile)) {
        FEditorFileAge = age;
        FEditorSaved = FEditorSaved || IsProcessRunning(FEditorProcess);
        if (!LoadFromFile(FEditorFile, TPictureChangeReason::Editor)) {
            ShowMessageBox(GetText(CannotReloadText), TMessageKind::Information, {.Owner = this});
        }
    }
}
