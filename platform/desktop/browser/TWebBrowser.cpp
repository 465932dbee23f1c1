#include "platform/desktop/browser/TWebBrowser.h"

#include <unistd.h>

#include <QUrl>
#include <QVBoxLayout>

#include "core/UnitUtils/Unicode.h"
#include "platform/desktop/browser/Addresses.h"
#include "platform/desktop/browser/TBrowserEngine.h"
#include "platform/system/Folders.h"
#include "platform/system/Processes.h"
#include "platform/system/TLibrary.h"

namespace {

/// The engine's sandbox does not work for root, and the engine then ends the whole program.
bool EngineCanRun() {
    return geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
}

std::unique_ptr<TBrowserEngine> NewEngine(const TBrowserEvents& events) {
    TLibrary module;
    decltype(CreateBrowserEngine)* create = nullptr;
    if (EngineCanRun() && module.Load(ProgramFolder() + "mvBrowser.so")) {
        module.Bind(create, "CreateBrowserEngine");
    }
    return std::unique_ptr<TBrowserEngine>(create ? create(events) : nullptr);
}

void OpenOutside(const QUrl& url) {
    if (IsWebAddress(url)) {
        ShellOpenDocument(url.toEncoded().toStdString());
    }
}

}  // namespace

TWebBrowser::TWebBrowser(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

TWebBrowser::~TWebBrowser() = default;

bool TWebBrowser::Navigate(const std::string& address) {
    const QUrl url = address.empty() ? QUrl("about:blank") : QUrl::fromUserInput(ToQString(address));
    if (url == QUrl("about:blank") && !FEngine) {
        return true;
    }
    if (HasPlaceholderHost(url) || !StartEngine()) {
        return false;
    }
    FLocalPage = ToText(url.adjusted(QUrl::NormalizePathSegments).toLocalFile());
    FEngine->Load(url);
    return true;
}

bool TWebBrowser::ShowPage(const TWebPage& page) {
    if (!StartEngine()) {
        return false;
    }
    FLocalPage.clear();
    const QString contentType = page.ContentType.empty() ? "text/html" : ToQString(page.ContentType);
    FEngine->Show(QByteArray::fromStdString(page.Source), contentType, QUrl(ToQString(page.Address)));
    return true;
}

bool TWebBrowser::StartEngine() {
    if (FEngine) {
        return true;
    }
    const auto finished = [this](bool loaded) {
        if (OnNavigateComplete) {
            OnNavigateComplete(loaded);
        }
    };
    FEngine = NewEngine({std::bind_front(&TWebBrowser::AllowsRequest, this), finished, OpenOutside});
    if (FEngine) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins({});
        layout->addWidget(&FEngine->View());
    }
    return FEngine != nullptr;
}

bool TWebBrowser::AllowsRequest(const QUrl& url, bool isMainPage) const {
    if (url.isLocalFile()) {
        return isMainPage && ToText(url.toLocalFile()) == FLocalPage;
    }
    return !HasPlaceholderHost(url);
}
