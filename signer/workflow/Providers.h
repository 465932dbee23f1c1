#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "signer/workflow/TMainTexts.h"
#include "signer/workflow/TPreferences.h"

// A timestamp provider is what the user picks or types: the name of a built-in one, an address, or "Label <address>".

namespace signer {

/// The typed providers, the built-in ones, and the one used last if a comma keeps it out of those lists.
std::vector<std::string> KnownProviders(const TPreferences& preferences, const TMainTexts& texts);

/// The one used last, or else the first built-in one.
std::string PreferredProvider(const TPreferences& preferences, const TMainTexts& texts);

enum class TRoute { Unknown, Broker, Authority };

struct TProviderAddress {
    TRoute Route = TRoute::Unknown;
    std::string Address;  ///< for an authority, as `TTimestampClient::Send` takes it

    bool operator==(const TProviderAddress&) const = default;
};

TProviderAddress ResolveProvider(std::string_view provider, const TMainTexts& texts);

}  // namespace signer
