#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/desktop/browser/TWebPage.h"

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class QUrl;

/// One request for the source of a page, over HTTP or HTTPS and without the browser's engine. It starts when the event
/// loop next turns, and is given up when this object ends.
class TPageFetch {
public:
    /// The most that `TWebBrowser::ShowPage` takes.
    static constexpr std::size_t MaxSize = 512 * 1024;

    /// Gets none for a page that is unreachable, refused, too large or too slow. It may free the fetch.
    using THandler = std::function<void(std::optional<TWebPage>)>;

    TPageFetch(const std::string& address, THandler onDone,
               std::chrono::milliseconds patience = std::chrono::seconds(15));
    ~TPageFetch();

private:
    void Start(const QUrl& url);
    void Receive();
    void Finish(bool complete);

    THandler FOnDone;
    std::string FSource;
    std::unique_ptr<QTimer> FTimer;  ///< first starts the request, then ends the wait for it
    std::unique_ptr<QNetworkAccessManager> FNetwork;
    QNetworkReply* FReply = nullptr;
};
