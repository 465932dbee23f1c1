#pragma once

#include <string>
#include <string_view>

// Paths are byte strings, and these functions only cut and join them: none touches the disk.

/// "report.txt" of "/home/ana/report.txt".
std::string FileNameOf(std::string_view path);

/// "/home/ana/" of "/home/ana/report.txt"; empty for a bare name.
std::string FolderOf(std::string_view path);

/// ".txt" of "/home/ana/report.txt": the file name from its last full stop on, or nothing.
std::string ExtensionOf(std::string_view path);

/// "/home/ana/report" of "/home/ana/report.txt".
std::string WithoutExtension(std::string_view path);

/// The folder with a slash at its end. The empty text, which means the current folder, stays empty.
std::string WithTrailingSlash(std::string_view folder);

/// "Morvanta/Sign" of "Morvanta\Sign", the form in which the string tables name sub-folders.
std::string ToNativePath(std::string_view path);

/// True for a name that stays inside any folder it is appended to: not empty, "." or "..", and without a slash, a
/// backslash or a control character.
bool IsPlainFileName(std::string_view name);
