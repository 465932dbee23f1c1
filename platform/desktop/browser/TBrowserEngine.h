#pragma once

#include <functional>

class QByteArray;
class QString;
class QUrl;
class QWidget;

// What TWebBrowser and the module that holds the engine know of each other.

struct TBrowserEvents {
    /// Asked before anything is loaded, be it the main page or something inside it.
    std::function<bool(const QUrl& url, bool isMainPage)> AllowsRequest;
    std::function<void(bool loaded)> LoadFinished;

    /// The user has followed a link that wants a window of its own.
    std::function<void(const QUrl& url)> WindowRequested;
};

class TBrowserEngine {
public:
    virtual ~TBrowserEngine() = default;

    /// The engine keeps owning it.
    virtual QWidget& View() = 0;

    virtual void Load(const QUrl& url) = 0;
    virtual void Show(const QByteArray& source, const QString& contentType, const QUrl& url) = 0;
};

/// The module's one entry point. The caller owns the engine.
extern "C" TBrowserEngine* CreateBrowserEngine(const TBrowserEvents& events);
