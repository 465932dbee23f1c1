#include "platform/system/Folders.h"

#include <array>
#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QStandardPaths>

#include "platform/system/Files.h"
#include "platform/system/Paths.h"

namespace {

struct TFolderRule {
    std::optional<QStandardPaths::StandardLocation> UserFolder;  ///< none for a folder of the machine
    std::string_view Path;
};

/// Indexed by TSpecialFolderKind.
constexpr std::array<TFolderRule, 24> FolderRules{{
    {std::nullopt, "/usr/share/applications"},
    {std::nullopt, "/etc/xdg/menus"},
    {std::nullopt, "/etc/xdg/autostart"},
    {std::nullopt, "/usr/share/templates"},
    {QStandardPaths::DocumentsLocation, ""},
    {QStandardPaths::GenericCacheLocation, ""},
    {QStandardPaths::DesktopLocation, ""},
    {QStandardPaths::DownloadLocation, ""},
    {QStandardPaths::GenericDataLocation, ""},
    {std::nullopt, "/usr/share/fonts"},
    {QStandardPaths::GenericCacheLocation, ""},
    {QStandardPaths::GenericDataLocation, ""},
    {QStandardPaths::GenericDataLocation, ""},
    {QStandardPaths::GenericDataLocation, ""},
    {QStandardPaths::MusicLocation, ""},
    {QStandardPaths::PicturesLocation, ""},
    {QStandardPaths::HomeLocation, ""},
    {std::nullopt, "/var/lib"},
    {QStandardPaths::ApplicationsLocation, ""},
    {QStandardPaths::ApplicationsLocation, ""},
    {QStandardPaths::GenericConfigLocation, "menus"},
    {QStandardPaths::GenericConfigLocation, "autostart"},
    {std::nullopt, "/usr/bin"},
    {std::nullopt, "/usr/share"},
}};

/// Anyone can create a name in the shared temporary folder first, so an existing one is used only when it is ours
/// alone.
bool IsPrivateFolder(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid() &&
           (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

}  // namespace

std::optional<std::string> GetSpecialFolder(TSpecialFolderKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    if (index >= FolderRules.size()) {
        return std::nullopt;
    }
    const auto& [userFolder, path] = FolderRules[index];
    if (!userFolder) {
        return WithTrailingSlash(path);
    }
    const std::string base = QFile::encodeName(QStandardPaths::writableLocation(*userFolder)).toStdString();
    if (base.empty()) {
        return std::nullopt;
    }
    return WithTrailingSlash(base) + WithTrailingSlash(path);
}

std::string GetSpecialSubFolder(TSpecialFolderKind kind, std::string_view subPath, bool create) {
    std::string folder = GetSpecialFolder(kind).value_or(ProgramFolder()) + ToNativePath(subPath);
    IncludeDelimiterAndCreate(folder, create);
    return folder;
}

bool IncludeDelimiterAndCreate(std::string& path, bool create) {
    path = WithTrailingSlash(path);
    return !create || path.empty() || CreateFolders(path);
}

std::string GetTempFolder() {
    std::error_code error;
    const std::filesystem::path shared = std::filesystem::temp_directory_path(error);
    if (error) {
        return {};
    }
    const std::string folder = shared / ("Morvanta-" + std::to_string(geteuid()));
    mkdir(folder.c_str(), S_IRWXU);
    return IsPrivateFolder(folder) ? folder + "/" : std::string();
}

std::string ProgramFileName() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

std::string ProgramFolder() {
    return FolderOf(ProgramFileName());
}
