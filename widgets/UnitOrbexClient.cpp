#include "widgets/UnitOrbexClient.h"

#include "core/UnitUtils/Unicode.h"
#include "core/UnitXmlDoc/TXmlDoc.h"

namespace {

/// The programs call while they start, and their windows wait meanwhile.
constexpr std::chrono::seconds Patience(5);

bool CallUpdater(std::string_view method, const std::vector<TAutomationArgument>& arguments) {
    const std::unique_ptr<TAutomationObject> manager = CreateUpdaterManager();
    return manager && manager->Call(method, arguments);
}

}  // namespace

std::unique_ptr<TAutomationObject> CreateUpdaterManager() {
    return TAutomationObject::Create(UpdaterProgId, Patience);
}

bool UpdaterCheckUpdates(bool force) {
    return CallUpdater("CheckUpdates", {force});
}

std::optional<std::string> UpdaterGetDirectory(std::string_view channelId) {
    std::string directory;
    CallUpdater("GetDirectory", {ToUtf8(channelId), &directory});
    return directory.empty() ? std::nullopt : std::optional(directory);
}

bool UpdaterAddChannel(std::string_view channelId, std::string_view language) {
    TXmlDoc channel("Channel");
    channel.SetAttributeText("Language", std::string(language));
    return CallUpdater("AddChannel", {ToUtf8(channelId), ToUtf8(channel.SaveToString())});
}

bool UpdaterRemoveChannel(std::string_view channelId) {
    return CallUpdater("RemoveChannel", {ToUtf8(channelId)});
}
