#pragma once

#include <optional>
#include <string>
#include <string_view>

// The value of a media box: "[" + the file's extension without its dot + "]" + the file's bytes, encoded (code 0
// writes them as "hexbin2:/"). A value without the bracket part is a file without an extension.

/// The extensions that a media file made by the box can have, by their index: 0 none, 1 ".avi", 2 ".mpg", 3 ".mp3",
/// 4 ".mpeg", 5 ".wav", 6 ".wmv".
int ExtensionIndex(std::string_view extension);
std::string_view ExtensionAt(int index);

/// "MMedia", 32 hexadecimal digits and the extension of the table at that index.
std::string MakeTempFileName(int index);

/// The letters and digits of an extension, in their order: all that may go into the name of a file.
std::string SafeExtension(std::string_view extension);

struct TMediaValue {
    std::string Extension;  ///< as the value gave it
    std::string Bytes;
};

/// None for a value that does not decode.
std::optional<TMediaValue> ReadMediaValue(std::string_view value);

/// The value of the file; none when it cannot be read.
std::optional<std::string> MediaValueOfFile(const std::string& fileName);
