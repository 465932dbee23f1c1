#include "platform/desktop/scanner/TScanner.h"

#include "platform/desktop/scanner/TScanDevice.h"
#include "platform/desktop/scanner/TScanDialog.h"
#include "platform/system/Prompts.h"

namespace {

/// The loaded library's scanners; the user is told when there are none.
std::vector<TScanSource> SourcesOrMessage(const TScannerLibrary& library, const TScannerTexts& texts, QWidget* parent) {
    std::vector<TScanSource> sources = library.Sources();
    if (sources.empty()) {
        ShowMessageBox(texts.NoScanner, TMessageKind::Warning, {.Owner = parent});
    }
    return sources;
}

}  // namespace

bool TScanner::SelectSource(QWidget* parent) {
    const TScannerLibrary library;
    std::vector<TScanSource> sources = SourcesOrMessage(library, FTexts, parent);
    if (sources.empty()) {
        return false;
    }
    TScanDialog dialog(parent, TScanDialog::ChooseSource, FTexts, std::move(sources));
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QImage> TScanner::Acquire(QWidget* parent) {
    const TScannerLibrary library;
    std::vector<TScanSource> sources = SourcesOrMessage(library, FTexts, parent);
    if (sources.empty()) {
        return std::nullopt;
    }
    TScanDialog dialog(parent, TScanDialog::ScanPicture, FTexts, std::move(sources));
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Picture();
}
