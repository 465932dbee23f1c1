#include "signer/workflow/FileNames.h"

#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/TextFiles.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"

namespace signer {
namespace {

constexpr const char* SignedExtension = ".p7s";

}  // namespace

bool IsSignedFileName(std::string_view fileName) {
    return SameText(ExtensionOf(fileName), SignedExtension);
}

std::string ProposeTarget(const std::string& contentFileName) {
    if (contentFileName.empty()) {
        return {};
    }
    const bool isSigned = IsSignedFileName(contentFileName) && FileExists(contentFileName);
    return MakeUniqueFileName(isSigned ? contentFileName : contentFileName + SignedExtension);
}

std::string WithExtension(std::string fileName, std::string_view extension) {
    const std::string ending = std::string(".").append(extension);
    if (!SameText(ExtensionOf(fileName), ending) && !fileName.ends_with('.')) {
        fileName += ending;
    }
    return fileName;
}

}  // namespace signer
