#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QPointer>
#include <QWidget>

#include "platform/system/TMessageListener.h"
#include "signer/FormMain/TMainControls.h"
#include "signer/workflow/Signing.h"
#include "signer/workflow/TCurrentDocument.h"
#include "signer/workflow/TPreferences.h"
#include "signer/workflow/TTimestamper.h"

class TWebNews;

namespace signer {

enum class THelpCommand { Context = 1, Contents = 3, ContextPopup = 8 };
enum class THelpContext { Contents = 1000, NoCertificate = 1001, NoFile = 1003, NoSignature = 1004, Cosign = 1005 };

/// The signer's one window. It needs the core, the signature and download engines, and a resource centre that has its
/// language and folder.
class TFrmMain final : public QWidget, private TMainControls {
public:
    /// Returns with the window on screen and the certificates listed.
    explicit TFrmMain(TMainTexts texts = {});

    /// Saves the preferences.
    ~TFrmMain() override;

    /// Opens a help page in the desktop's browser.
    void AppHelp(THelpCommand command, THelpContext context) const;

private:
    /// What the window is busy with.
    struct TBusyTask {
        std::string_view Name;  ///< begins the keys of its texts
        std::string_view Animation;
    };
    static constexpr TBusyTask Idle{"nm", ""};
    static constexpr TBusyTask Signing{"nmSign", "AVISIGN"};
    static constexpr TBusyTask LoadingCertificates{"nmCert", "AVICERT"};

    // TFrmMain.cpp: start and end, and what has nothing to do with signing
    void FormCreate();
    void FormDestroy();
    void ConnectControls();
    void ConnectKeys();
    void SetUpWindow();
    void StartWebNews();
    void WebNewsShown();
    void AppMessage();
    void closeEvent(QCloseEvent* event) override;
    void cmdHelpClick();
    void cmdContentFileSelectClick();
    void cmdSignedFileSelectClick();
    void cmdMoreInfoClick();
    void cmdOpenReportClick();
    void cmdOpenDirectoryClick();
    void cmdCloseClick();
    void SignersItemActivate();

    // Choices.cpp: the lists that the user chooses from
    void FillCertificates();
    void FillPolicies();
    void FillTimestampProviders();
    void FillSigners();
    void cmdRefreshCertificatesClick();
    void cboCertificateClick();
    void cboPoliciesClick();
    void OfferAllCommitments();
    void cmdPolicyHomeClick();
    void txtContentFileNameChange();
    const TXmlDoc* SelectedPolicy() const;
    std::string ContentFileName() const;
    std::string SignedFileName() const;

    // State.cpp: what is shown and enabled
    void SetBusy(bool busy, const TBusyTask& task);
    void EnableWorkflow(bool enabled);
    void RestoreControls();
    void RestoreFocus();
    void ShowProgress(bool busy, const TBusyTask& task);
    void PlayAnimation(std::string_view name);
    void BrokerStateChange(const std::string& status);
    void UpdateControls();
    void UpdateHeader(bool hasCertificate);
    void UpdateRows(bool hasCertificate);
    void UpdateOpenButtons();
    void PreselectForCosigning();
    THelpContext HelpContext() const;

    // SignCommand.cpp: from the Sign button to the file
    void cmdSignClick();
    bool CheckFileNames();
    bool ConfirmTarget();
    bool CheckContent();
    std::optional<TSigningChoices> ReadChoices();
    std::optional<std::string> MakeSignature(const TSigningChoices& choices);
    std::string TakeProvider();
    void RequestTimestamp(std::string signature);
    void EndSigning(std::string signature, const std::string& message = {});
    void FinishSignature(std::string signature, const std::string& message);
    TText UnreadableContentText() const;
    void Tell(TText text, std::initializer_list<std::string_view> arguments = {});

    const TMainTexts FTexts;
    TPreferences FPreferences;
    TXmlDoc FPolicies;
    TXmlDoc FCertificates;
    std::unique_ptr<TCurrentDocument> FCurrentDocument;  ///< while a signed file is open for co-signing
    std::string_view FTask;
    QPointer<QWidget> FFocusBeforeTask;

    TTimestamper FTimestamper{FTexts};
    TMessageListener FQuitMessage;
    TWebNews* FWebNews;
};

}  // namespace signer
