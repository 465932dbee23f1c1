#include "updater/TChannels.h"

#include <tuple>

#include "core/UnitUtils/FileLists.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/TextFiles.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"

namespace updater {

bool IsPlainName(std::string_view name) {
    return IsPlainFileName(name) && name.find(',') == std::string_view::npos;
}

/// A client registers at each of its starts, and should not wait for the disk each time.
void TChannels::Add(const std::string& id, std::string_view document) const {
    if (IsPlainName(id) && ReadFile(ChannelFileName(id)) != document) {
        std::ignore = WriteTextFile(ChannelFileName(id), document);
    }
}

void TChannels::Remove(const std::string& id) const {
    if (IsPlainName(id)) {
        DeleteFile(ChannelFileName(id));
    }
}

std::optional<std::string> TChannels::DataFolder(const std::string& id) const {
    if (!IsPlainName(id)) {
        return std::nullopt;
    }
    CreateFolders(FDataDir + id);
    return FDataDir + id + "/";
}

std::vector<std::string> TChannels::ChannelFiles() const {
    std::string names;
    ListFiles(FChannelDir, "*.xml", names, TFileAttribute::File, "/");  // which no name holds
    std::vector<std::string> files;
    for (const std::string_view name : SplitList(names, "/")) {
        files.push_back(FChannelDir + std::string(name));
    }
    return files;
}

}  // namespace updater
