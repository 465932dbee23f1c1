#pragma once

class QUrl;

/// True for a name that must not be looked up.
bool HasPlaceholderHost(const QUrl& url);

/// True for an HTTP or HTTPS address that may be asked for.
bool IsWebAddress(const QUrl& url);
