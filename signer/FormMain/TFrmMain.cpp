#include "signer/FormMain/TFrmMain.h"

#include <QApplication>
#include <QShortcut>

#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"
#include "core/UnitVersion.h"
#include "platform/system/Folders.h"
#include "platform/system/Paths.h"
#include "platform/system/Processes.h"
#include "signer/FormMain/Controls.h"
#include "widgets/Application.h"
#include "widgets/Startup.h"
#include "widgets/UnitOrbexClient.h"
#include "widgets/UnitUtils/Forms.h"
#include "widgets/UnitWebNews.h"

namespace signer {
namespace {

std::string DataPath(const TMainTexts& texts) {
    return GetSpecialSubFolder(TSpecialFolderKind::FolderUserLocalAppData, texts[TText::DataFolder], true);
}

}  // namespace

TFrmMain::TFrmMain(TMainTexts texts)
    : TMainControls(*this, texts),
      FTexts(std::move(texts)),
      FPreferences(DataPath(FTexts) + FTexts[TText::PreferencesFile]),
      FQuitMessage("MorvantaSign.Quit", [this] { AppMessage(); }),
      FWebNews(new TWebNews(this)) {
    FormCreate();
}

TFrmMain::~TFrmMain() {
    FormDestroy();
}

void TFrmMain::FormCreate() {
    SetUpWindow();
    ConnectControls();
    ConnectKeys();

    SetBusy(true, LoadingCertificates);
    ShowAndPaint(*this);
    FPolicies.LoadFromString(ResourceCenter().GetText("Policies"));
    FillPolicies();
    FillCertificates();
    SetBusy(false, Idle);
    FillTimestampProviders();

    StartWebNews();
    UpdaterCheckUpdates(false);
}

void TFrmMain::FormDestroy() {
    FPreferences.Save();
}

void TFrmMain::SetUpWindow() {
    const std::string title = FTexts.Format(TText::Title, {VersionText()});
    SetApplicationTitle(title);
    if (QIcon icon; ResourceCenter().GetIcon(icon, "Signer")) {
        QApplication::setWindowIcon(icon);
    }
    setObjectName("FrmMain");
    setWindowTitle(ToQString(title));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);
    FWebNews->setObjectName("pnlWebNews");
    FWebNews->hide();
    PlaceFormRandomly(*this);
}

void TFrmMain::ConnectControls() {
    const auto onClick = [this](QAbstractButton* button, void (TFrmMain::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, handler);
    };
    onClick(cmdHelp, &TFrmMain::cmdHelpClick);
    onClick(cmdContentFileSelect, &TFrmMain::cmdContentFileSelectClick);
    onClick(cmdMoreInfo, &TFrmMain::cmdMoreInfoClick);
    onClick(cmdRefreshCertificates, &TFrmMain::cmdRefreshCertificatesClick);
    onClick(cmdPolicyHome, &TFrmMain::cmdPolicyHomeClick);
    onClick(cmdSignedFileSelect, &TFrmMain::cmdSignedFileSelectClick);
    onClick(cmdSign, &TFrmMain::cmdSignClick);
    onClick(cmdOpenReport, &TFrmMain::cmdOpenReportClick);
    onClick(cmdOpenDirectory, &TFrmMain::cmdOpenDirectoryClick);
    onClick(cmdClose, &TFrmMain::cmdCloseClick);

    connect(txtContentFileName, &QLineEdit::textChanged, this, &TFrmMain::txtContentFileNameChange);
    connect(txtSignedFileName, &QLineEdit::textEdited, this, &TFrmMain::UpdateOpenButtons);
    connect(cboCertificate, &QComboBox::activated, this, &TFrmMain::cboCertificateClick);
    connect(cboPolicies, &QComboBox::activated, this, &TFrmMain::cboPoliciesClick);

    lstSigners->OnItemActivate = [this](TVirtualList&) { SignersItemActivate(); };
    FWebNews->OnShown = [this](TWebNews&) { WebNewsShown(); };
    FTimestamper.OnStatus = std::bind_front(&TFrmMain::BrokerStateChange, this);
    FTimestamper.OnDone = std::bind_front(&TFrmMain::EndSigning, this);
}

/// Enter in an input presses the button beside it.
void TFrmMain::ConnectKeys() {
    using TRow = std::pair<QWidget*, QAbstractButton*>;
    for (const auto& [input, button] :
         {TRow{txtContentFileName, cmdContentFileSelect}, TRow{cboCertificate, cmdRefreshCertificates},
          TRow{cboPolicies, cmdPolicyHome}, TRow{txtCommitments, cmdCommitmentsSelect},
          TRow{txtSignedFileName, cmdSignedFileSelect}}) {
        OnEnterKey(*input, std::bind_front(&QAbstractButton::click, button));
    }
    new QShortcut(QKeySequence::HelpContents, this, this, &TFrmMain::cmdHelpClick);
}

void TFrmMain::StartWebNews() {
    FWebNews->Navigate(ReplaceFirst(FTexts[TText::NewsUrl], "%version%", ReleaseNumber()));
}

void TFrmMain::WebNewsShown() {
    const int stripHeight = FWebNews->height();
    FWebNews->setGeometry(0, 0, ClientWidth, stripHeight);
    FWebNews->show();
    pnlBackground->move(0, stripHeight);
    setFixedSize(ClientWidth, ClientHeight + stripHeight);
}

/// Ends every event loop, also those yet to begin, so that no dialog holds the program back.
void TFrmMain::AppMessage() {
    hide();
    QApplication::exit();
    FTimestamper.GiveUp();
}

/// A signature that still waits for its timestamp is written without one.
void TFrmMain::closeEvent(QCloseEvent*) {
    FTimestamper.GiveUp();
}

void TFrmMain::AppHelp(THelpCommand command, THelpContext context) const {
    if (command == THelpCommand::Contents) {
        context = THelpContext::Contents;
    } else if (command != THelpCommand::Context && command != THelpCommand::ContextPopup) {
        return;
    }
    const std::string page = FTexts["HelpCtx." + std::to_string(static_cast<int>(context))];
    ShellOpenWebPage(FTexts.Format(TText::HelpUrl, {page, ReleaseNumber()}));
}

void TFrmMain::cmdHelpClick() {
    AppHelp(THelpCommand::Context, HelpContext());
}

void TFrmMain::cmdContentFileSelectClick() {
    if (const std::optional<std::string> fileName = dlgContent.AskToOpen()) {
        txtContentFileName->setText(ToQString(*fileName));
    }
}

void TFrmMain::cmdSignedFileSelectClick() {
    dlgSignature.FileName = SignedFileName();
    if (const std::optional<std::string> fileName = dlgSignature.AskToSave()) {
        txtSignedFileName->setText(ToQString(*fileName));
        UpdateOpenButtons();
    }
}

void TFrmMain::cmdMoreInfoClick() {
    ShellOpenDocument(ContentFileName());
}

void TFrmMain::cmdOpenReportClick() {
    ShellOpenDocument(SignedFileName());
}

void TFrmMain::cmdOpenDirectoryClick() {
    const std::string folder = FolderOf(SignedFileName());
    ShellOpenDocument(folder.empty() ? "." : folder);
}

void TFrmMain::cmdCloseClick() {
    close();
}

void TFrmMain::SignersItemActivate() {
    cmdMoreInfo->click();
}

}  // namespace signer
