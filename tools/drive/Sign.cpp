#include "core/UnitUtils/TextFiles.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "signature/stores/UnitCAPICOM.h"
#include "tools/drive/Commands.h"

namespace drive {

void Sign(TArguments arguments) {
    TXmlDoc request("SIGNEDDATA");
    for (const auto& [name, value] : Assignments(arguments.subspan(2))) {
        request.SetAttributeText(name, value);
    }
    std::optional<std::string> content = LoadFileAsEncodedText(arguments[0], TEncoding::Hex);
    if (!content) {
        throw EFailed("cannot read " + arguments[0]);
    }
    request.SetAttributeText("Content", std::move(*content));
    request.SetAttributeText("Binary", "1");
    if (request.PeekAttributeText("CertificateCode").empty() &&
        request.PeekAttributeText("CertificateFileName").empty()) {
        request.SetAttributeText("CertificateCode", DefaultSignerCode());
    }

    const std::string der = request.SaveToDer();
    if (der.empty()) {
        throw EFailed("cannot sign " + arguments[0]);
    }
    SaveDer(arguments[1], der);
}

}  // namespace drive
