#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/UnitDownloadEngine/TDownloader.h"

/// Only the header may be traced.
struct THttpRequestText {
    std::string Header;
    std::string Body;
};

// The request for a range or, without one, for the head. Both raise EDownloadError for a value with a control
// character, which could add lines of its own.
THttpRequestText BuildHttpRequest(const TJobItem& job, const THeadInformation& head,
                                  const std::optional<TRange>& range);
THttpRequestText BuildProxyFtpRequest(const THeadInformation& head, const std::optional<TRange>& range);

std::string BasicCredentials(const TCredentials& credentials);
std::string NewMultipartBoundary();
