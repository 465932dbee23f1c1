#include "core/UnitUtils/FileLists.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include <fnmatch.h>
#include <unistd.h>

#include "core/UnitUtils/Strings.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"

namespace {

std::vector<std::string> FindNames(const std::string& folder, std::string_view mask, TFileAttribute attribute) {
    const std::string pattern = mask == "*.*" ? "*" : ReplaceAll(mask, "[", "[[]");
    const auto hasAttribute = attribute == TFileAttribute::Directory ? FolderExists : FileExists;
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename();
        if (fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_NOESCAPE) == 0 && hasAttribute(entry->path())) {
            names.push_back(name);
        }
    }
    std::ranges::sort(names);
    return names;
}

}  // namespace

int ListFiles(const std::string& folder, std::string_view mask, std::string& list, TFileAttribute attribute,
              std::string_view separator) {
    const std::vector<std::string> names = FindNames(folder, mask, attribute);
    for (const std::string& name : names) {
        AppendWithSeparator(list, name, separator);
    }
    return static_cast<int>(names.size());
}

int DeleteFiles(const std::string& folder, std::string_view mask) {
    int count = 0;
    for (const std::string& name : FindNames(folder, mask, TFileAttribute::File)) {
        count += DeleteFile(WithTrailingSlash(folder) + name) ? 1 : 0;
    }
    return count;
}

bool RemoveFolder(const std::string& folder) {
    DeleteFiles(folder, "*.*");
    return rmdir(folder.c_str()) == 0;
}
