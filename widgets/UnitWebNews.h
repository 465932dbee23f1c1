#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QFrame>

class TPageFetch;
class TWebBrowser;
struct TWebPage;

/// How a news page wants to be shown.
struct TNewsMarker {
    int Height = 0;
    bool Border = true;

    bool operator==(const TNewsMarker&) const = default;
};

/// Reads the page's first marker comment (docs/formats.md). None unless it names this session and a height.
std::optional<TNewsMarker> ReadNewsMarker(std::string_view source, std::string_view sessionId);

/// A strip for a page of the news service. Its owner keeps it hidden until `OnShown`, which comes only for a page that
/// is meant for this very request. Any other outcome is silent, and does not load the browser's engine.
class TWebNews : public QFrame {
public:
    explicit TWebNews(QWidget* parent = nullptr);
    ~TWebNews() override;

    /// Asks for the page, with a new session id in place of the first "%session%", and returns at once. Only the first
    /// answer that a strip gets is considered.
    void Navigate(std::string_view url);

    /// Called at most once, when the strip has taken the page's height.
    std::function<void(TWebNews&)> OnShown;

private:
    void BrowserNavigateComplete(const std::optional<TWebPage>& page);

    TWebBrowser* FBrowser;
    std::unique_ptr<TPageFetch> FFetch;
    std::string FSessionId;
    bool FAnswered = false;
};
