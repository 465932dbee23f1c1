#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/TFileHandle.h"

/// True for a regular file, or a link to one.
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

/// True when the file exists and cannot be had for reading and writing alone.
bool IsFileLocked(const std::string& path);

/// The bytes of a regular file; none when it cannot be read.
std::optional<std::string> ReadFile(const std::string& path);

/// Creates or replaces the file in one step (see TAtomicFile).
[[nodiscard]] TFileResult ReplaceFile(const std::string& path, std::string_view bytes);

/// Lets the file's owner run it.
[[nodiscard]] TFileResult MakeExecutable(const std::string& path);

/// Adds to the end of an existing file. A failure takes back what it had written.
[[nodiscard]] TFileResult AppendToFile(const std::string& path, std::string_view bytes);

/// True when a file was there and is gone.
bool DeleteFile(const std::string& path);

/// Creates the folder with all missing parents; true when it exists afterwards.
bool CreateFolders(const std::string& path);

/// The names of the regular files in a folder, sorted.
std::vector<std::string> FileNamesIn(const std::string& folder);
