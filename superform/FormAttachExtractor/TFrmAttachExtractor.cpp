#include "superform/FormAttachExtractor/TFrmAttachExtractor.h"

#include <filesystem>

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "core/UnitDataEngine.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/Paths.h"
#include "platform/system/Processes.h"
#include "platform/system/Prompts.h"
#include "superform/FormAttachExtractor/AttachmentFiles.h"
#include "superform/FormAttachExtractor/Texts.h"
#include "widgets/UnitUtils/FileDialogs.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Section = "SuperFormAttach";

/// The anti-virus program starts in a folder of its own. Empty for an empty edit.
std::string AbsolutePathIn(const QLineEdit& edit) {
    std::error_code ignored;
    return fs::absolute(ToText(edit.text()), ignored);
}

bool IsOtherProgram(const std::string& path) {
    std::error_code ignored;
    return FileExists(path) && !fs::equivalent(path, ProgramFileName(), ignored);
}

void Refuse(const std::string& message, QWidget* culprit) {
    culprit->setFocus();
    ShowMessageBox(message);
}

}  // namespace

bool TFrmAttachExtractor::Execute() {
    LoadSettings();
    const bool isSingle = FAttachments.size() == 1;
    const std::string& caption = GetAttachment(0).PeekAttributeText("Caption");
    setWindowTitle(isSingle ? ToQString(FormatText(FTexts.Get(TExtractorText::TitleForOne), {ToUtf8(caption)}))
                            : Text(TExtractorText::TitleForSeveral));
    chkOpenFile->setEnabled(isSingle);
    txtPath->text().isEmpty() ? txtPath->setFocus() : cmdOK->setFocus();
    return exec() == Accepted;
}

void TFrmAttachExtractor::LoadSettings() {
    txtPath->setText(ToQString(DataStoreReadString(Section, "Path", "")));
    chkAntiVirus->setChecked(DataStoreReadBool(Section, "RunAntiVirus", false));
    txtAntiVirus->setText(ToQString(DataStoreReadString(Section, "AntiVirus", "")));
    chkOpenFile->setChecked(DataStoreReadBool(Section, "AutoOpen", false));
    chkOpenDir->setChecked(DataStoreReadBool(Section, "AutoOpenDir", false));
    chkAntiVirusClick();
}

void TFrmAttachExtractor::StoreSettings() const {
    DataStoreWriteString(Section, "Path", ToText(txtPath->text()));
    DataStoreWriteBool(Section, "RunAntiVirus", chkAntiVirus->isChecked());
    DataStoreWriteString(Section, "AntiVirus", ToText(txtAntiVirus->text()));
    DataStoreWriteBool(Section, "AutoOpen", chkOpenFile->isChecked());
    DataStoreWriteBool(Section, "AutoOpenDir", chkOpenDir->isChecked());
}

void TFrmAttachExtractor::chkAntiVirusClick() {
    txtAntiVirus->setEnabled(chkAntiVirus->isChecked());
    cmdAntiVirus->setEnabled(chkAntiVirus->isChecked());
}

void TFrmAttachExtractor::cmdPathClick() {
    const QPointer self = this;
    const std::string folder = BrowseForFolder(FTexts.Get(TExtractorText::ChooseFolder), ToText(txtPath->text()));
    if (self && !folder.empty()) {
        txtPath->setText(ToQString(folder));
    }
}

void TFrmAttachExtractor::cmdAntiVirusClick() {
    TFileDialog dialog{.Owner = this,
                       .Name = "OpenDlg",
                       .Title = FTexts.Get(TExtractorText::ChooseAntiVirus),
                       .Filter = FTexts.Get(TExtractorText::ProgramFilter),
                       .FileName = ToText(txtAntiVirus->text())};
    if (const std::optional<std::string> program = dialog.AskToOpen()) {
        txtAntiVirus->setText(ToQString(*program));
        chkAntiVirus->setChecked(true);
    }
}

void TFrmAttachExtractor::cmdOKClick() {
    const std::string folder = WithTrailingSlash(AbsolutePathIn(*txtPath));
    const std::string antiVirus = chkAntiVirus->isChecked() ? AbsolutePathIn(*txtAntiVirus) : "";
    if (folder.empty()) {
        Refuse(FTexts.Get(TExtractorText::NoFolder), txtPath);
    } else if (chkAntiVirus->isChecked() && !IsOtherProgram(antiVirus)) {
        Refuse(FTexts.Get(TExtractorText::NoAntiVirus), txtAntiVirus);
    } else if (const auto lastFile = MakeFolder(folder) ? SaveAll(folder) : std::nullopt) {
        FollowUp(folder, *lastFile, antiVirus);
    }
}

bool TFrmAttachExtractor::MakeFolder(const std::string& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (FolderExists(folder)) {
        return true;
    }
    Refuse(error ? FormatText(FTexts.Get(TExtractorText::FolderError), {error.message()})
                 : FTexts.Get(TExtractorText::FolderNotCreated),
           txtPath);
    return false;
}

/// Answers the last file. What was written before a failure stays.
std::optional<std::string> TFrmAttachExtractor::SaveAll(const std::string& folder) {
    std::optional<std::string> file;
    for (const TXmlDoc* attachment : FAttachments) {
        const std::string& type = attachment->PeekAttributeText("MimeType");
        const bool isForm = !type.empty() && (type == FTexts.Get(TExtractorText::FormType) ||
                                              type == FTexts.Get(TExtractorText::ProtectedFormType));
        file = SaveAttachment(*attachment, isForm ? TContentForm::Plain : TContentForm::Encoded, folder);
        if (!file) {
            ShowMessageBox(FTexts.Get(TExtractorText::NotWritten));
            break;
        }
    }
    return file;
}

void TFrmAttachExtractor::FollowUp(const std::string& folder, const std::string& lastFile,
                                   const std::string& antiVirus) {
    const QPointer self = this;
    const bool isSingle = FAttachments.size() == 1;
    const bool opensFolder = chkOpenDir->isChecked();
    StoreSettings();
    const bool isChecking = !antiVirus.empty() && StartProcess(antiVirus, {isSingle ? lastFile : folder});
    // The files are written by now, so the dialog closes whatever follows: staying would save them all again under
    // new names. A file that was to be checked first is not opened unchecked.
    const bool checkFailed = !antiVirus.empty() && !isChecking;
    if (checkFailed) {
        ShowMessageBox(FTexts.Get(TExtractorText::NoAntiVirus));
    }
    if (isSingle && chkOpenFile->isChecked() && !checkFailed &&
        (!isChecking ||
         ShowMessageBox(FTexts.Get(TExtractorText::AskToOpen), TMessageKind::YesNo) == TMessageButton::Yes)) {
        ShellOpenDocument(lastFile);
    }
    if (opensFolder) {
        ShellOpenDocument(folder);
    }
    if (self) {
        accept();
    }
}
