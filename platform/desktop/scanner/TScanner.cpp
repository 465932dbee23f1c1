#include "platform/desktop/scanner/TScanner.h"

#include <algorithm>

#include <QScreen>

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

/// A hidden parent window only owns the dialog: the dialog appears over the nearest window or control above it that
/// shows, within that one's screen.
void PlaceOverShownParent(QDialog& dialog, QWidget* parent) {
    QWidget* shown = parent;
    while (shown && !shown->isVisible()) {
        shown = shown->parentWidget();
    }
    if (!shown || shown == parent) {
        return;
    }
    dialog.adjustSize();
    QRect frame(QPoint(), dialog.frameSize());
    frame.moveCenter(shown->mapToGlobal(shown->rect().center()));
    if (const QScreen* screen = shown->screen()) {
        const QRect area = screen->availableGeometry();
        frame.moveLeft(std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())));
        frame.moveTop(std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height())));
    }
    dialog.move(frame.topLeft());
}

}  // namespace

bool TScanner::SelectSource(QWidget* parent) {
    const TScannerLibrary library;
    std::vector<TScanSource> sources = SourcesOrMessage(library, FTexts, parent);
    if (sources.empty()) {
        return false;
    }
    TScanDialog dialog(parent, TScanDialog::ChooseSource, FTexts, std::move(sources));
    PlaceOverShownParent(dialog, parent);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QImage> TScanner::Acquire(QWidget* parent) {
    const TScannerLibrary library;
    std::vector<TScanSource> sources = SourcesOrMessage(library, FTexts, parent);
    if (sources.empty()) {
        return std::nullopt;
    }
    TScanDialog dialog(parent, TScanDialog::ScanPicture, FTexts, std::move(sources));
    PlaceOverShownParent(dialog, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Picture();
}
