#include "widgets/UnitWebNews.h"

#include <QScreen>
#include <QVBoxLayout>

#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/UniqueId.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "platform/desktop/browser/TPageFetch.h"
#include "platform/desktop/browser/TWebBrowser.h"

namespace {

constexpr std::string_view MarkerPrefix = "<!--MorvantaNews ";
constexpr std::string_view OlderMarkerPrefix = "<!--NortapNews ";

std::string MarkerAttributes(std::string_view source) {
    std::string text = ReplaceAllIgnoringCase(source, OlderMarkerPrefix, MarkerPrefix);
    CutToken(text, MarkerPrefix);
    return CutToken(text, "-->");
}

}  // namespace

std::optional<TNewsMarker> ReadNewsMarker(std::string_view source, std::string_view sessionId) {
    TXmlDoc marker;
    marker.TryLoadFromString("<MorvantaNews " + MarkerAttributes(source) + "/>");
    const bool forUs =
        marker.PeekAttributeText("ID") == sessionId || marker.PeekAttributeText("SessionID") == sessionId;
    const int height = marker.PeekAttribute("Height").GetAsInteger();
    if (!forUs || height <= 0) {
        return std::nullopt;
    }
    const TXmlDoc* border = marker.FindAttribute("Border");
    return TNewsMarker{height, !border || border->GetAsBoolean()};
}

TWebNews::TWebNews(QWidget* parent) : QFrame(parent), FBrowser(new TWebBrowser(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(FBrowser);
}

TWebNews::~TWebNews() = default;

void TWebNews::Navigate(std::string_view url) {
    if (FAnswered) {
        return;
    }
    FSessionId = NewUniqueId(TIdForm::Time);
    FFetch = std::make_unique<TPageFetch>(ReplaceFirst(url, "%session%", FSessionId),
                                          std::bind_front(&TWebNews::BrowserNavigateComplete, this));
}

void TWebNews::BrowserNavigateComplete(const std::optional<TWebPage>& page) {
    FAnswered = true;
    FFetch.reset();
    const std::optional<TNewsMarker> marker = page ? ReadNewsMarker(page->Source, FSessionId) : std::nullopt;
    if (!page || !marker || !FBrowser->ShowPage(*page)) {
        return;
    }
    setFixedHeight(std::min(marker->Height, screen()->availableSize().height()));
    if (!marker->Border) {
        FBrowser->setFrameShape(QFrame::NoFrame);
    }
    if (OnShown) {
        OnShown(*this);
    }
}
