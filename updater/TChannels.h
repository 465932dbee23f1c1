#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace updater {

/// True for what may name a channel or a data file: it stays inside its folder, and inside a comma list.
bool IsPlainName(std::string_view name);

/// The registered channels. Each has a document, which its client wrote, and a data folder, which updates fill. An id
/// that is not a plain name has neither, and changes nothing. File errors are not reported.
class TChannels {
public:
    /// Both folders end in a slash.
    TChannels(std::string channelDir, std::string dataDir)
        : FChannelDir(std::move(channelDir)), FDataDir(std::move(dataDir)) {}

    void Add(const std::string& id, std::string_view document) const;

    /// The data folder stays.
    void Remove(const std::string& id) const;

    /// Creates the folder, and answers it with its trailing slash even when that fails.
    std::optional<std::string> DataFolder(const std::string& id) const;

    /// The documents' files, sorted.
    std::vector<std::string> ChannelFiles() const;

private:
    std::string ChannelFileName(const std::string& id) const { return FChannelDir + id + ".xml"; }

    std::string FChannelDir;
    std::string FDataDir;
};

}  // namespace updater
