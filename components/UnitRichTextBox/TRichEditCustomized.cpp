#include "components/UnitRichTextBox/TRichEditCustomized.h"

#include <QUrl>

#include "core/UnitUtils/Unicode.h"
#include "platform/system/Processes.h"

namespace {

/// A link comes with the text, from whoever wrote it: it may name a web page or a mail address, but no file or
/// program for the opener to run.
bool MayOpen(const QString& address) {
    const QString scheme = QUrl(address).scheme().toLower();
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

}  // namespace

TRichEditCustomized::TRichEditCustomized(QWidget* parent) : TRichEdit(parent) {
    OnLinkClicked = [](const QString& address) {
        if (MayOpen(address)) {
            ShellOpenDocument(ToText(address));
        }
    };
}
