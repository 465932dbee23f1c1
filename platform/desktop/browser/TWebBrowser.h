#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QFrame>

#include "platform/desktop/browser/TWebPage.h"

class QUrl;
class TBrowserEngine;

/// A framed web browser. It starts blank and costs nothing until it has a page to show: only then is the engine loaded,
/// from a module beside the program, which links it for that reason alone.
///
/// Pages get no access to local files, not even a page that is one. Nothing that they store outlives the browser.
class TWebBrowser : public QFrame {
public:
    explicit TWebBrowser(QWidget* parent = nullptr);
    ~TWebBrowser() override;

    /// Shows a web address, "about:blank", or the file at an absolute path (HTML, or an MHT archive with CR LF line
    /// ends). False for a placeholder host, and when the engine cannot be had.
    bool Navigate(const std::string& address);

    /// Shows a page that has been fetched already, as if from its address. False when the engine cannot be had.
    bool ShowPage(const TWebPage& page);

    /// Each time a page has loaded, or has failed to.
    std::function<void(bool loaded)> OnNavigateComplete;

private:
    bool StartEngine();
    bool AllowsRequest(const QUrl& url, bool isMainPage) const;

    std::string FLocalPage;  ///< the one file that may be read
    std::unique_ptr<TBrowserEngine> FEngine;
};
