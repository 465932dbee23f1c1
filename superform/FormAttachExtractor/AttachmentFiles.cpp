#include "superform/FormAttachExtractor/AttachmentFiles.h"

#include "core/UnitEncode/Compression.h"
#include "core/UnitUtils/TextFiles.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"

namespace {

/// The caption stands in for a name that is of no use.
std::optional<std::string> FileNameFor(const TXmlDoc& attachment) {
    for (const char* attribute : {"Name", "Caption"}) {
        std::string name = FileNameOf(ToNativePath(attachment.PeekAttributeText(attribute)));
        if (IsPlainFileName(name)) {
            return name;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string EncodeAttachment(const std::string& path) try {
    const bool fits = TFileHandle::OpenToRead(path).Size() <= MaxInflatedSize;
    const std::string bytes = fits ? ReadFile(path).value_or("") : "";
    return bytes.empty() ? std::string() : EncodeString(bytes, TEncoding::Z113hb);
} catch (const std::exception&) {
    return {};  // out of memory
}

std::optional<std::string> SaveAttachment(const TXmlDoc& attachment, TContentForm form, const std::string& folder) {
    const std::optional<std::string> name = FileNameFor(attachment);
    if (!name) {
        return std::nullopt;
    }
    const std::string target = MakeUniqueFileName(folder + *name);
    const std::string& content = attachment.Peek("Content").Text();
    const TFileResult written = form == TContentForm::Plain ? ReplaceFile(target, content)
                                                            : SaveEncodedTextToFile(target, content, TEncoding::Detect);
    return written ? std::optional(target) : std::nullopt;
}
