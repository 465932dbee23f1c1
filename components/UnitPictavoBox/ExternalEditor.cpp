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

/// An empty box has nothing to edit, so the user is not asked for an editor either.
void TPictavoBox::EditImage() {
    if (!HasImage()) {
        return;
    }
    std::string editor = LoadEditorPath();
    if (editor.empty()) {
        editor = FindDefaultEditor();
    }
    if (editor.empty()) {
        ConfigureEditor();
        editor = LoadEditorPath();
    }
    const std::optional<std::string> bytes =
        editor.empty() ? std::nullopt : SaveBitmapToStream(FPicture, TSaveFormat::Bmp, 24);
    if (!bytes) {
        return;
    }
    StopEditing();
    FEditorFile = NewTempFileName(".bmp");
    if (!FEditorFile.empty() && ReplaceFile(FEditorFile, *bytes)) {
        FEditorProcess = StartProcess(editor, EditorArguments(editor, FEditorFile));
    }
    if (!FEditorProcess) {
        StopEditing();
        return;
    }
    FEditorFileAge = FileAge(FEditorFile);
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

/// A file that the editor still holds locked is taken at a later tick. The edit ends with the editor's process, whether
/// it quits or dies; a save that it made just before is still taken, but a lock that outlives it is not waited for.
void TPictavoBox::PollEditor() {
    FEditingTask.SetLoop(true);
    if (!FileExists(FEditorFile)) {
        StopEditing();
        return;
    }
    const bool ended = !IsProcessRunning(FEditorProcess);
    const std::filesystem::file_time_type age = FileAge(FEditorFile);
    if (age != FEditorFileAge && !IsFileLocked(FEditorFile)) {
        FEditorFileAge = age;
        const QPointer<TPictavoBox> self(this);
        if (!LoadFromFile(FEditorFile, TPictureChangeReason::Editor)) {
            ShowMessageBox(GetText(CannotReloadText), TMessageKind::Information, {.Owner = this});
        }
        if (!self) {
            return;
        }
    }
    if (ended) {
        StopEditing();
    }
}
