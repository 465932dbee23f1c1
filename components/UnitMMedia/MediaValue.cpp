#include "components/UnitMMedia/MediaValue.h"

#include <array>

#include "core/UnitEncode/Encodings.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/UniqueId.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"

namespace {

constexpr std::array<std::string_view, 7> Extensions{"", ".avi", ".mpg", ".mp3", ".mpeg", ".wav", ".wmv"};

bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

int ExtensionIndex(std::string_view extension) {
    const std::string dotted = "." + LowerCase(extension);
    for (std::size_t index = 1; index < Extensions.size(); ++index) {
        if (Extensions[index] == dotted) {
            return static_cast<int>(index);
        }
    }
    return 0;
}

std::string_view ExtensionAt(int index) {
    return index > 0 && index < std::ssize(Extensions) ? Extensions[index] : std::string_view();
}

std::string MakeTempFileName(int index) {
    return ("MMedia" + NewUniqueId(TIdForm::Guid)).append(ExtensionAt(index));
}

std::string SafeExtension(std::string_view extension) {
    std::string safe;
    for (const char c : extension) {
        if (IsLetterOrDigit(c)) {
            safe += c;
        }
    }
    return safe;
}

std::optional<TMediaValue> ReadMediaValue(std::string_view value) {
    TMediaValue media;
    if (value.starts_with('[')) {
        const std::size_t close = value.find(']');
        const std::size_t end = close == std::string_view::npos ? value.size() : close;
        media.Extension = value.substr(1, end - 1);
        value.remove_prefix(std::min(end + 1, value.size()));
    }
    std::optional<std::string> bytes = TryDecodeText(value, TEncoding::Detect);
    if (!bytes) {
        return std::nullopt;
    }
    media.Bytes = std::move(*bytes);
    return media;
}

std::optional<std::string> MediaValueOfFile(const std::string& fileName) {
    const std::optional<std::string> bytes = ReadFile(fileName);
    if (!bytes) {
        return std::nullopt;
    }
    std::string extension = ExtensionOf(fileName);
    if (extension.starts_with('.')) {
        extension.erase(0, 1);
    }
    return "[" + LowerCase(extension) + "]" + EncodeString(*bytes, TEncoding::Detect);
}
