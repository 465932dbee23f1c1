#include "components/UnitRichTextBox/TRichEditCustomized.h"

#include <QUrl>

#include "core/UnitUtils/Unicode.h"
#include "platform/system/Processes.h"

namespace {

/// Opening a link is the job, so any address with a scheme goes to the desktop's opener, which finds the program for
/// it. A link comes with the text, from whoever wrote it, so none may name a local file or program: not "file", not
/// text without a scheme (a path), and not a scheme of one letter (a drive).
bool MayOpen(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && scheme.size() > 1 && scheme != "file" &&
           address.startsWith(url.scheme(), Qt::CaseInsensitive);
}

}  // namespace

TRichEditCustomized::TRichEditCustomized(QWidget* parent) : TRichEdit(parent) {
    OnLinkClicked = [](const QString& address) {
        if (MayOpen(address)) {
            ShellOpenDocument(ToText(address));
        }
    };
}
