#include "core/UnitUtils/TextFiles.h"

#include <algorithm>

#include "core/UnitEncode/Hex.h"
#include "core/UnitUtils/UniqueId.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/Paths.h"
#include "platform/system/TAtomicFile.h"

namespace {

// A signed file of any size travels as hexadecimal. These two convert it piece by piece, so that its bytes never lie
// in memory beside its text.

std::optional<std::string> LoadFileAsHex(const std::string& fileName) {
    const TFileHandle file = TFileHandle::OpenToRead(fileName);
    if (!file) {
        return std::nullopt;
    }
    std::string hex;
    hex.reserve(2 * file.Size());
    std::string piece(HexPieceSize, '\0');
    std::int64_t count = 0;
    while ((count = file.Read(piece)) > 0) {
        AppendHex(hex, std::string_view(piece).substr(0, count));
    }
    return count == 0 ? std::optional(std::move(hex)) : std::nullopt;
}

TFileResult SaveHexToFile(const std::string& fileName, std::string_view hex) {
    TAtomicFile file(fileName);
    DecodeHexInPieces(hex, [&file](std::string_view piece) { file.Write(piece); });
    return file.Commit();
}

bool IsTaken(const std::string& name) {
    return FileExists(name) || FolderExists(name);
}

}  // namespace

std::string NewTempFileName(std::string_view extension) {
    const std::string folder = GetTempFolder();
    std::string name;
    while (!folder.empty() && (name.empty() || IsTaken(name))) {
        name = (folder + "File" + NewUniqueId(TIdForm::Guid)).append(extension);
    }
    return name;
}

std::string MakeUniqueFileName(const std::string& name) {
    std::string candidate = name;
    for (int number = 2; IsTaken(candidate); ++number) {
        candidate = WithoutExtension(name) + " (" + std::to_string(number) + ")" + ExtensionOf(name);
    }
    return candidate;
}

std::optional<std::string> ReadTextFile(const std::string& fileName) {
    std::optional<std::string> text = ReadFile(fileName);
    if (text) {
        text->resize(std::min(text->find('\x1A'), text->size()));
    }
    return text;
}

TFileResult WriteTextFile(const std::string& fileName, std::string_view text, TWriteMode mode) {
    return mode == TWriteMode::Append && FileExists(fileName) ? AppendToFile(fileName, text)
                                                              : ReplaceFile(fileName, text);
}

std::optional<std::string> LoadFileAsEncodedText(const std::string& fileName, TEncoding encoding) try {
    if (encoding == TEncoding::Hex) {
        return LoadFileAsHex(fileName);
    }
    const std::optional<std::string> bytes = ReadFile(fileName);
    return bytes ? std::optional(EncodeString(*bytes, encoding)) : std::nullopt;
} catch (const std::bad_alloc&) {
    return std::nullopt;
}

TFileResult SaveEncodedTextToFile(const std::string& fileName, std::string_view text, TEncoding encoding) {
    if (encoding == TEncoding::Hex) {
        return SaveHexToFile(fileName, text);
    }
    const std::optional<std::string> bytes = TryDecodeText(text, encoding);
    return bytes ? ReplaceFile(fileName, *bytes) : TFileResult(std::errc::illegal_byte_sequence);
}
