// The browser module: Qt WebEngine behind TBrowserEngine.

#include <QLoggingCategory>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include "platform/desktop/browser/TBrowserEngine.h"

namespace {

class TWebEngine final : public TBrowserEngine, private QWebEngineUrlRequestInterceptor {
public:
    explicit TWebEngine(TBrowserEvents events) : FEvents(std::move(events)) {
        FProfile.setUrlRequestInterceptor(this);
        FPage.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        FPage.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
        FPage.settings()->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
        FPage.settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
        connect(&FPage, &QWebEnginePage::loadFinished, this, FEvents.LoadFinished);
        connect(&FPage, &QWebEnginePage::newWindowRequested, this, [this](const QWebEngineNewWindowRequest& request) {
            if (request.isUserInitiated()) {
                FEvents.WindowRequested(request.requestedUrl());
            }
        });
        FView.setPage(&FPage);
        FView.setContextMenuPolicy(Qt::NoContextMenu);
        FView.setAcceptDrops(false);
    }

    /// A page that is still loading reports its end as it goes.
    ~TWebEngine() override { FPage.disconnect(this); }

    QWidget& View() override { return FView; }
    void Load(const QUrl& url) override { FPage.load(url); }

    void Show(const QByteArray& source, const QString& contentType, const QUrl& url) override {
        FPage.setContent(source, contentType, url);
    }

private:
    void interceptRequest(QWebEngineUrlRequestInfo& request) override {
        const bool isMainPage = request.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame;
        if (!FEvents.AllowsRequest(request.requestUrl(), isMainPage)) {
            request.block(true);
        }
    }

    TBrowserEvents FEvents;
    QWebEngineProfile FProfile;  ///< without a name, it keeps nothing on the disk
    QWebEnginePage FPage{&FProfile};
    QWebEngineView FView;
};

/// With any other way of drawing, Qt recreates the top-level window that the view joins.
void DrawInSoftware() {
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--disable-gpu")) {
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + " --disable-gpu");
    }
    qputenv("QT_QUICK_BACKEND", "software");
    // The engine's start-up report describes an OpenGL context, and crashes when there is none.
    QLoggingCategory::setFilterRules("qt.webenginecontext=false");
}

}  // namespace

TBrowserEngine* CreateBrowserEngine(const TBrowserEvents& events) {
    DrawInSoftware();
    return new TWebEngine(events);
}
