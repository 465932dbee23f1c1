#pragma once

#include <string>
#include <string_view>

// A mask has the wildcards "*" and "?", and matches in any letter case. "*.*" also matches a name without a full stop.

enum class TFileAttribute { File = 0, Directory = 16 };

/// Appends the names of the regular files, or of the sub-folders, that match the mask to a list, in sorted order, and
/// answers their number.
int ListFiles(const std::string& folder, std::string_view mask, std::string& list, TFileAttribute attribute,
              std::string_view separator);

/// Deletes the regular files that match the mask, and answers how many have gone.
int DeleteFiles(const std::string& folder, std::string_view mask);

/// Deletes the folder's files, and then the folder. One that has a sub-folder stays, and the answer is false.
bool RemoveFolder(const std::string& folder);
