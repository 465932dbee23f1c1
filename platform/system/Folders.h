#pragma once

#include <optional>
#include <string>
#include <string_view>

// Every folder answered here ends in a slash.

enum class TSpecialFolderKind {
    FolderCommomPrograms = 0,
    FolderCommomStartMenu = 1,
    FolderCommomStartup = 2,
    FolderCommomTemplates = 3,
    FolderUserContacts = 4,
    FolderUserCookies = 5,
    FolderUserDesktop = 6,
    FolderUserDownloads = 7,
    FolderUserFavorites = 8,
    FolderFonts = 9,
    FolderUserHistory = 10,
    FolderUserLinks = 11,
    FolderUserLocalAppData = 12,  ///< $XDG_DATA_HOME, which holds every per-user file of the suite
    FolderUserLocalAppDataLow = 13,
    FolderUserMusic = 14,
    FolderUserPictures = 15,
    FolderUserProfile = 16,
    FolderCommomProgramData = 17,
    FolderUserPrograms = 18,
    FolderUserSendTo = 19,
    FolderUserStartMenu = 20,
    FolderUserStartup = 21,
    FolderProgramFiles = 22,
    FolderProgramFilesCommom = 23,
};

/// The desktop's nearest counterpart of the kind; none for an unknown kind. The folder need not exist.
std::optional<std::string> GetSpecialFolder(TSpecialFolderKind kind);

/// A sub-folder, such as "Morvanta\Sign", of the special folder, or of the program's folder when there is no such one.
std::string GetSpecialSubFolder(TSpecialFolderKind kind, std::string_view subPath, bool create);

/// Adds the trailing slash and, when asked, creates the folder. False only when creating fails.
bool IncludeDelimiterAndCreate(std::string& path, bool create);

/// A temporary folder that only this user can enter; empty when it cannot be had.
std::string GetTempFolder();

/// The file of the running program, and the folder that holds it.
std::string ProgramFileName();
std::string ProgramFolder();
