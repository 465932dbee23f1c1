#include "signer/workflow/Providers.h"

#include "core/UnitUtils/Strings.h"

namespace signer {
namespace {

std::string_view WithoutLabel(std::string_view provider) {
    if (provider.find('<') == std::string_view::npos) {
        return provider;
    }
    CutToken(provider, "<");
    return CutToken(provider, ">");
}

/// The address of a built-in provider; any other text is taken for an address itself.
std::string AddressOf(std::string_view provider, const TMainTexts& texts) {
    std::string names = texts[TText::TimestampProviders];
    std::string addresses = texts["0015.URL"];
    while (!names.empty()) {
        std::string address = CutToken(addresses, ",");
        if (CutToken(names, ",") == provider) {
            return address;
        }
    }
    return std::string(provider);
}

}  // namespace

std::vector<std::string> KnownProviders(const TPreferences& preferences, const TMainTexts& texts) {
    std::string list = preferences.TypedProviders();
    AppendWithSeparator(list, texts[TText::TimestampProviders], ",");
    std::vector<std::string_view> providers = SplitList(list, ",");
    if (preferences.LastProvider().find(',') != std::string::npos) {
        providers.emplace_back(preferences.LastProvider());
    }
    return {providers.begin(), providers.end()};
}

std::string PreferredProvider(const TPreferences& preferences, const TMainTexts& texts) {
    std::string builtIn = texts[TText::TimestampProviders];
    return preferences.LastProvider().empty() ? CutToken(builtIn, ",") : preferences.LastProvider();
}

TProviderAddress ResolveProvider(std::string_view provider, const TMainTexts& texts) {
    const std::string address = AddressOf(Trim(WithoutLabel(provider)), texts);
    if (address == texts[TText::BrokerAddress]) {
        return {TRoute::Broker, address};
    }
    if (const std::string prefix = texts[TText::TcpPrefix]; StartsWithText(address, prefix)) {
        return {TRoute::Authority, address.substr(prefix.size())};
    }
    const bool isAuthority = address.ends_with(":318") || StartsWithText(address, "http://");
    return {isAuthority ? TRoute::Authority : TRoute::Unknown, address};
}

}  // namespace signer
