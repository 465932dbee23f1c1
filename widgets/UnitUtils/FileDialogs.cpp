#include "widgets/UnitUtils/FileDialogs.h"

#include <algorithm>

#include <QApplication>
#include <QFileDialog>

#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "widgets/TModal.h"

namespace {

QString ToPatterns(std::string_view masks) {
    QStringList patterns;
    for (const std::string_view item : SplitList(masks, ";")) {
        // Here "*.*" would hide the files that have no extension.
        if (const std::string_view mask = Trim(item); !mask.empty()) {
            patterns += mask == "*.*" ? "*" : ToQString(mask);
        }
    }
    return patterns.isEmpty() ? "*" : patterns.join(' ');
}

void Propose(QFileDialog& dialog, const std::string& fileName) {
    if (FolderExists(fileName)) {
        dialog.setDirectory(ToQString(fileName));
        return;
    }
    if (const std::string folder = FolderOf(fileName); FolderExists(folder)) {
        dialog.setDirectory(ToQString(folder));
    }
    dialog.selectFile(ToQString(FileNameOf(fileName)));
}

void SetUp(QFileDialog& dialog, const TFileDialog& question) {
    dialog.setObjectName(ToQString(question.Name));
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    if (const QStringList filters = ToNameFilters(question.Filter); !filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(question.FilterIndex - 1, filters.front()));
    }
    dialog.setDefaultSuffix(ToQString(question.DefaultExt));
    Propose(dialog, question.FileName);
}

/// With the masks hidden, the dialog names the selected filter by its description alone.
int SelectedFilterIndex(const QFileDialog& dialog) {
    const QStringList filters = dialog.nameFilters();
    const auto selected = std::ranges::find_if(filters, [name = dialog.selectedNameFilter()](const QString& filter) {
        return filter == name || filter.left(filter.lastIndexOf('(')).trimmed() == name;
    });
    return selected == filters.end() ? 1 : static_cast<int>(selected - filters.begin()) + 1;
}

std::vector<std::string> Ask(TFileDialog& question, QFileDialog::FileMode mode) {
    QWidget* owner = question.Owner ? question.Owner->window() : QApplication::activeWindow();
    const TModal<QFileDialog> dialog(owner, ToQString(question.Title));
    dialog->setFileMode(mode);
    dialog->setAcceptMode(mode == QFileDialog::AnyFile ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    SetUp(*dialog, question);
    if (dialog.ShowModal() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return {};
    }
    std::vector<std::string> fileNames;
    for (const QString& fileName : dialog->selectedFiles()) {
        fileNames.push_back(ToText(fileName));
    }
    question.FileName = fileNames.front();
    question.FilterIndex = SelectedFilterIndex(*dialog);
    return fileNames;
}

std::optional<std::string> FirstOf(const std::vector<std::string>& fileNames) {
    return fileNames.empty() ? std::nullopt : std::optional(fileNames.front());
}

}  // namespace

QStringList ToNameFilters(std::string_view filter) {
    QStringList filters;
    while (!filter.empty()) {
        const QString description = ToQString(CutToken(filter, "|"));
        filters += description + " (" + ToPatterns(CutToken(filter, "|")) + ")";
    }
    return filters;
}

std::optional<std::string> TFileDialog::AskToOpen() {
    return FirstOf(Ask(*this, QFileDialog::ExistingFile));
}

std::vector<std::string> TFileDialog::AskToOpenSeveral() {
    return Ask(*this, QFileDialog::ExistingFiles);
}

std::optional<std::string> TFileDialog::AskToSave() {
    return FirstOf(Ask(*this, QFileDialog::AnyFile));
}

std::string BrowseForFolder(std::string_view title, const std::string& initialFolder) {
    const TModal<QFileDialog> dialog(QApplication::activeWindow(), ToQString(title));
    dialog->setObjectName("dlgFolder");
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    if (FolderExists(initialFolder)) {
        dialog->setDirectory(ToQString(initialFolder));
    }
    return dialog.ShowModal() == QDialog::Accepted ? ToText(dialog->selectedFiles().value(0)) : "";
}
