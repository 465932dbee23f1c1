#include "verifier/FormMain/Registration.h"

#include <QBuffer>
#include <QImage>

#include "platform/system/FileAssociation.h"
#include "platform/system/Folders.h"
#include "verifier/workflow/TMainTexts.h"
#include "widgets/Startup.h"
#include "widgets/UnitOrbexClient.h"

namespace verifier {

namespace {

std::string PngOf(const QImage& picture) {
    QBuffer file;
    return picture.save(&file, "PNG") ? file.data().toStdString() : std::string();
}

void AssociateSignedFiles() {
    const TMainTexts texts;
    RegisterFileAssociation({.ClassName = "MorvantaSignedDocument",
                             .Description = texts[TText::FileClass],
                             .Icon = PngOf(ResourceCenter().CreateBitmap("SignedDocument")),
                             .Types = {{".p7s", "application/pkcs7-signature"}, {".p7m", "application/pkcs7-mime"}},
                             .Program = ProgramFileName(),
                             .ProgramName = texts[TText::Product]});
}

}  // namespace

void SelectResourcesAndRegister(const std::string& programFolder) {
    SelectLanguage(programFolder);
    UpdaterAddChannel(ResourceChannel, ResourceCenter().Language());
    SelectOverrideFolder(programFolder);
    AssociateSignedFiles();
}

}  // namespace verifier
