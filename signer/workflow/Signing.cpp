#include "signer/workflow/Signing.h"

#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/TextFiles.h"
#include "core/UnitVersion.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "signature/UnitOID.h"
#include "signature/cms/SigningRequest.h"

namespace signer {

bool HasFileContent(const std::string& fileName) {
    const TFileHandle file = TFileHandle::OpenToRead(fileName);
    return file && file.Size() > 0;
}

bool FillFileContent(TXmlDoc& request, const std::string& fileName) {
    std::optional<std::string> content = LoadFileAsEncodedText(fileName, TEncoding::Hex);
    if (!content || content->empty()) {
        return false;
    }
    request.SetAttributeText("Content", std::move(*content));
    request.SetAttributeText("Binary", "1");
    request.SetAttributeText("DocumentName", FileNameOf(fileName));
    return true;
}

void FillChoices(TXmlDoc& request, const TSigningChoices& choices, const TMainTexts& texts) {
    request.SetAttributeText("DocumentDescription", ReplaceEachChar(choices.Description, "\r\n", ""));
    request.SetAttributeText("CertificateCode", choices.CertificateCode);
    request.SetAttributeText("Policy", choices.Policy);
    request.SetAttributeText("Commitment", choices.Commitment);
    request.SetAttributeText("Attribute.SigningTool", BuildSigningToolAttribute(texts));
    request.SetAttributeText("SigningTime", "1");
}

std::string BuildSigningToolAttribute(const TMainTexts& texts) {
    return EncodeSigningToolAttribute({.Id = std::string(OidSigningTool),
                                       .Company = texts[TText::Company],
                                       .Product = texts[TText::Product],
                                       .Version = VersionText(),
                                       .Revision = ReleaseNumber(),
                                       .Url = texts[TText::WebAddress]});
}

TFileResult SaveSignedFile(const std::string& fileName, std::string_view der) {
    CreateFolders(FolderOf(fileName));  // when this fails, so does the write, and that gives the reason
    return SaveEncodedTextToFile(fileName, der, TEncoding::Hex);
}

}  // namespace signer
