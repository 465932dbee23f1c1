#include "platform/desktop/browser/TPageFetch.h"

#include <utility>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include "core/UnitUtils/Unicode.h"
#include "platform/desktop/browser/Addresses.h"

namespace {

QNetworkRequest RequestFor(const QUrl& url) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(10);
    return request;
}

bool IsSuccess(const QNetworkReply& reply) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return reply.error() == QNetworkReply::NoError && status / 100 == 2;
}

}  // namespace

TPageFetch::TPageFetch(const std::string& address, THandler onDone, std::chrono::milliseconds patience)
    : FOnDone(std::move(onDone)), FTimer(std::make_unique<QTimer>()) {
    FTimer->callOnTimeout([this, patience, url = QUrl(ToQString(address))] {
        if (FReply) {
            Finish(false);
        } else {
            FTimer->start(patience);
            Start(url);
        }
    });
    FTimer->start(0);
}

TPageFetch::~TPageFetch() {
    if (FReply) {
        FReply->disconnect(FTimer.get());
    }
}

void TPageFetch::Start(const QUrl& url) {
    if (!IsWebAddress(url)) {
        Finish(false);
        return;
    }
    FNetwork = std::make_unique<QNetworkAccessManager>();
    FReply = FNetwork->get(RequestFor(url));
    FReply->setReadBufferSize(MaxSize);

    // Queued, because the handler may free the reply that is signalling. What is still queued goes with the timer.
    const auto on = [this](auto signal, auto handler) {
        QObject::connect(FReply, signal, FTimer.get(), handler, Qt::QueuedConnection);
    };
    on(&QNetworkReply::readyRead, [this] { Receive(); });
    on(&QNetworkReply::finished, [this] { Finish(IsSuccess(*FReply)); });
    on(&QNetworkReply::redirected, [this, secure = url.scheme() == "https"](const QUrl& next) {
        if (IsWebAddress(next) && (!secure || next.scheme() == "https")) {
            Q_EMIT FReply->redirectAllowed();
        } else {
            Finish(false);
        }
    });
}

void TPageFetch::Receive() {
    if (FOnDone) {
        FSource += FReply->read(MaxSize + 1).toStdString();
    }
    if (FSource.size() > MaxSize) {
        Finish(false);
    }
}

void TPageFetch::Finish(bool complete) {
    const THandler onDone = std::exchange(FOnDone, nullptr);
    if (!onDone) {
        return;
    }
    FTimer->stop();
    std::optional<TWebPage> page;
    if (complete) {
        page = TWebPage{FReply->url().toEncoded().toStdString(), FReply->rawHeader("Content-Type").toStdString(),
                        std::move(FSource)};
    } else if (FReply) {
        FReply->abort();
    }
    onDone(std::move(page));
}
