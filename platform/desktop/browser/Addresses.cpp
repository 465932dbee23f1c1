#include "platform/desktop/browser/Addresses.h"

#include <QUrl>

#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"

bool HasPlaceholderHost(const QUrl& url) {
    return IsPlaceholderHost(ToText(url.host()));
}

bool IsWebAddress(const QUrl& url) {
    return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !HasPlaceholderHost(url);
}
