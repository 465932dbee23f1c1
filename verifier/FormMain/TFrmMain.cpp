#include "verifier/FormMain/TFrmMain.h"

#include <QAction>
#include <QApplication>
#include <QToolButton>

#include "core/UnitUtils/Unicode.h"
#include "core/UnitVersion.h"
#include "platform/desktop/animation/TAnimate.h"
#include "platform/system/Paths.h"
#include "platform/system/Processes.h"
#include "verifier/FormMain/TElidedLabel.h"
#include "verifier/report/ReportList.h"
#include "verifier/report/Translation.h"
#include "verifier/report/VisibleText.h"
#include "widgets/Application.h"
#include "widgets/Startup.h"
#include "widgets/UnitElement.h"
#include "widgets/UnitOrbexClient.h"
#include "widgets/UnitUtils/Forms.h"
#include "widgets/UnitVirtualList/TVirtualList.h"

namespace verifier {

namespace {

constexpr QSize UsualSize(900, 600);
constexpr QSize SmallestSize(480, 280);

std::unique_ptr<TXmlDoc> TranslatedList(const TXmlDoc& report) {
    auto list = std::make_unique<TXmlDoc>();
    BuildReportList(report, *list);
    TranslateReportList(*list, "ReportList");
    return list;
}

}  // namespace

TFrmMain::TFrmMain(TMainTexts texts)
    : TMainControls(*this, texts),
      FTexts(std::move(texts)),
      FTitle(FTexts.Format(TText::Title, {VersionText()})),
      FWorkspace(FTexts),
      FQuitMessage("MorvantaVerify.Quit", [this] { AppMessage(); }) {
    SetUpWindow();
    ConnectControls();
    ShowFile();
}

void TFrmMain::SetUpWindow() {
    setObjectName("FrmMain");
    SetTitle(FTitle);
    if (QIcon icon; ResourceCenter().GetIcon(icon, "Verifier")) {
        QApplication::setWindowIcon(icon);
    }
    setMinimumSize(SmallestSize);
    resize(UsualSize);
    PlaceFormRandomly(*this);
}

void TFrmMain::ConnectControls() {
    connect(actOpen, &QAction::triggered, this, &TFrmMain::actOpenExecute);
    connect(actSave, &QAction::triggered, this, &TFrmMain::actSaveExecute);
    connect(actExtractContent, &QAction::triggered, this, &TFrmMain::actExtractContentExecute);
    connect(actUpdateResources, &QAction::triggered, this, &TFrmMain::actUpdateResourcesExecute);
    connect(cmdHelp, &QToolButton::clicked, this, &TFrmMain::cmdHelpClick);
    FUpdateEnd.setObjectName("UpdateEnd");
    FUpdateEnd.setSingleShot(true);
    FUpdateEnd.callOnTimeout(this, &TFrmMain::FinishUpdate);
}

void TFrmMain::Start(const std::string& fileName) {
    ShowAndPaint(*this);
    if (fileName.empty()) {
        actOpenExecute();
    } else {
        OpenSignedFile(fileName);
    }
    repaint();  // the updater may be slow to answer
    UpdaterCheckUpdates(false);
}

/// Ends every event loop, so that an open dialog does not hold the program back.
void TFrmMain::AppMessage() {
    hide();
    QApplication::exit();
}

void TFrmMain::cmdHelpClick() {
    ShellOpenWebPage(FTexts.Format(TText::HelpUrl, {ReleaseNumber()}));
}

void TFrmMain::actOpenExecute() {
    if (const std::optional<std::string> path = dlgOpen.AskToOpen()) {
        OpenSignedFile(*path);
    }
}

void TFrmMain::OpenSignedFile(const std::string& path) {
    FUpdate.reset();
    FFile.reset();
    SetTitle(VisibleText(FileNameOf(path)) + " - " + FTitle);
    ShowFile();
    repaint();  // the last file's verdict must not stand under this one's name while it is verified

    FFile = TSignedFile::Read(path, ApplicationTitle());
    if (VerifyAndShowReport() && FFile->LacksOnlineResources() &&
        Tell(FTexts[TText::UpdateQuestion], TMessageKind::YesNo) == TMessageButton::Yes) {
        actUpdateResourcesExecute();
    }
}

void TFrmMain::actSaveExecute() {
    using enum TText;
    if (const auto path = AskToSave(SignedFileTitle, SignedFileFilter, SignedFileExtension, FFile->FileName())) {
        ReportWriting(*path, FFile->SaveSignedFile(*path));
    }
}

void TFrmMain::actExtractContentExecute() {
    using enum TText;
    if (!FFile->HasContent()) {
        Tell(FTexts[NoContent]);
    } else if (const auto path = AskToSave(ContentTitle, ContentFilter, ContentExtension, FFile->OriginalPath())) {
        ReportWriting(*path, FFile->ExtractContent(*path));
    }
}

/// The run ends inside a task, where a message box would hold up all other tasks. So the rest waits for the event loop,
/// and is dropped with the window.
void TFrmMain::actUpdateResourcesExecute() {
    FUpdate = std::make_unique<TResourceUpdate>(FFile->Tree(), FWorkspace.Folder());
    FUpdate->OnDone = [this] { FUpdateEnd.start(); };
    SetBusy(true);
    FUpdate->Start(FFile->Report().Peek("Header\\Resources"));
}

void TFrmMain::FinishUpdate() {
    if (!FUpdate || !isVisible()) {
        return;
    }
    const TUpdateSummary summary = std::exchange(FUpdate, nullptr)->Summary();
    if (summary.Merged > 0 && !VerifyAndShowReport()) {
        return;
    }
    SetBusy(false);
    actSave->setEnabled(true);
    Tell(BuildUpdateMessage(summary, FFile->Report(), FTexts));
}

void TFrmMain::SetTitle(const std::string& title) {
    SetApplicationTitle(title);
    setWindowTitle(ToQString(title));
}

/// A file that cannot be verified is closed: half a report must not be shown.
bool TFrmMain::VerifyAndShowReport() {
    if (FFile && !FFile->Verify()) {
        FFile.reset();
    }
    ShowFile();
    if (!FFile) {
        Tell(FTexts[TText::CannotVerify]);
    }
    return FFile != nullptr;
}

void TFrmMain::ShowFile() {
    SetBusy(false);
    ShowReportList(FFile ? TranslatedList(FFile->Report()) : nullptr);
    if (!FFile) {
        lblOriginalFileName->SetText(FTexts[TText::NoFile]);
    } else if (const std::string original = FFile->Original(); original.empty()) {
        lblOriginalFileName->SetText(FTexts[TText::OriginalNameUnknown]);
    } else {
        lblOriginalFileName->SetText(FTexts.Format(TText::OriginalName, {original}));
    }
}

void TFrmMain::ShowReportList(std::unique_ptr<TXmlDoc> list) {
    FReportItems.AttachList(*lstReport, false);
    FReportItems.SetDocument(std::move(list));
    FReportItems.AttachList(*lstReport, true);
}

/// Only the end of an update gives reason to save.
void TFrmMain::SetBusy(bool busy) {
    actOpen->setEnabled(!busy);
    actSave->setEnabled(false);
    for (QAction* action : {actUpdateResources, actExtractContent, actPrint}) {
        action->setEnabled(FFile && !busy);
    }
    pnlVideo->setVisible(busy);
    Video->SetActive(busy);
}

std::optional<std::string> TFrmMain::AskToSave(TText title, TText filter, TText extension, std::string fileName) {
    dlgSave.Title = FTexts[title];
    dlgSave.Filter = FTexts[filter];
    dlgSave.FilterIndex = 1;
    dlgSave.DefaultExt = FTexts[extension];
    dlgSave.FileName = std::move(fileName);
    return dlgSave.AskToSave();
}

void TFrmMain::ReportWriting(const std::string& path, const TFileResult& result) {
    if (!result) {
        Tell(FTexts.Format(TText::CannotWrite, {VisibleText(path), result.Reason()}), TMessageKind::Warning);
    }
}

/// A window that was told to quit has nothing more to say.
TMessageButton TFrmMain::Tell(const std::string& text, TMessageKind kind) {
    return isVisible() ? ShowMessageBox(text, kind, {.Owner = this}) : TMessageButton::Cancel;
}

}  // namespace verifier
