#include "signer/workflow/TPreferences.h"

#include "core/UnitUtils/Strings.h"

namespace signer {
namespace {

constexpr std::string_view Providers = "TimestampProviders";

}  // namespace

TPreferences::TPreferences(std::string fileName) : FFileName(std::move(fileName)) {
    if (!FDocument.LoadFromFile(FFileName)) {
        FDocument.Clear();
    }
    FDocument.SetName("Preferences");
}

void TPreferences::Save() const {
    FDocument.SaveToFile(FFileName);
}

const std::string& TPreferences::TypedProviders() const {
    return FDocument.Peek(Providers).Text();
}

void TPreferences::AddTypedProvider(std::string provider) {
    if (provider.find(',') != std::string::npos) {
        return;
    }
    AppendWithSeparator(provider, TypedProviders(), ",");
    FDocument.Item(Providers).SetText(std::move(provider));
}

const std::string& TPreferences::LastProvider() const {
    return FDocument.Peek(Providers).PeekAttributeText("Last");
}

void TPreferences::SetLastProvider(std::string provider) {
    FDocument.Item(Providers).SetAttributeText("Last", std::move(provider));
}

}  // namespace signer
