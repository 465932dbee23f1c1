#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/UnitEncode/Encodings.h"
#include "platform/system/TFileHandle.h"

/// A free name in the temporary folder, with the extension (".htm"); the file is not created. Empty when there is no
/// temporary folder.
std::string NewTempFileName(std::string_view extension);

/// The name itself when it is free, else "a (2).txt", "a (3).txt" and so on for "a.txt".
std::string MakeUniqueFileName(const std::string& name);

/// The file up to its first byte 1A, the old end-of-text mark; none when it cannot be read.
std::optional<std::string> ReadTextFile(const std::string& fileName);

enum class TWriteMode { Replace, Append };

/// Adds no line break. Appending to a missing file creates it.
[[nodiscard]] TFileResult WriteTextFile(const std::string& fileName, std::string_view text,
                                        TWriteMode mode = TWriteMode::Replace);

/// The file's bytes in an encoding; none when it cannot be read.
std::optional<std::string> LoadFileAsEncodedText(const std::string& fileName, TEncoding encoding);

/// Replaces the file, in one step, by the bytes that the text encodes. A text that does not decode writes nothing.
[[nodiscard]] TFileResult SaveEncodedTextToFile(const std::string& fileName, std::string_view text, TEncoding encoding);
