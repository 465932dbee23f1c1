// The main window: what is shown and enabled, while it is busy and while it waits for the user.

#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"
#include "platform/system/Files.h"
#include "signer/FormMain/Controls.h"
#include "signer/FormMain/TFrmMain.h"
#include "signer/workflow/Policies.h"
#include "widgets/UnitUtils/Forms.h"

namespace signer {

void TFrmMain::SetBusy(bool busy, const TBusyTask& task) {
    if (!busy && FTask == Idle.Name) {
        return;
    }
    if (busy) {
        FFocusBeforeTask = focusWidget();
        setFocus();  // or it would pass on to the help button, which a second Enter would press
    }
    FTask = task.Name;
    SetEnabled({lblCertificate, cboCertificate, cmdRefreshCertificates}, !busy);
    EnableWorkflow(!busy);
    ShowProgress(busy, task);
    if (busy) {
        repaint();  // the work that follows does not turn the event loop
    } else {
        RestoreControls();
        RestoreFocus();
    }
}

/// Updating empties a co-signer's commitments, and a second attempt would then sign without them.
void TFrmMain::RestoreControls() {
    const QString commitments = txtCommitments->text();
    UpdateControls();
    txtCommitments->setText(commitments);
}

void TFrmMain::EnableWorkflow(bool enabled) {
    SetEnabled({lblContent, txtContentFileName, cmdContentFileSelect, lblSigners, lstSigners, cmdMoreInfo}, enabled);
    SetEnabled({lblDescription, txtDescription, lblPolicies, cboPolicies, cmdPolicyHome, lblCommitments, txtCommitments,
                cmdCommitmentsSelect, lblTimestamp, cboTimestamp},
               enabled);
    SetEnabled(
        {lblSignedFileName, txtSignedFileName, cmdSignedFileSelect, cmdSign, cmdOpenReport, cmdOpenDirectory, cmdClose},
        enabled);
}

void TFrmMain::RestoreFocus() {
    for (QWidget* control : TControls{FFocusBeforeTask, txtContentFileName, cmdRefreshCertificates}) {
        if (control && control->isEnabled()) {
            control->setFocus();
            return;
        }
    }
}

void TFrmMain::ShowProgress(bool busy, const TBusyTask& task) {
    PlayAnimation(task.Animation);
    SetFittedText(*lblProgress, FTexts[std::string(task.Name) + "ProgressCaption"]);
    lblNETStatus->clear();
    pnlProgress->setVisible(busy);
}

void TFrmMain::PlayAnimation(std::string_view name) {
    videoProgress->SetResName(std::string(name));
    videoProgress->SetActive(!name.empty());
}

void TFrmMain::BrokerStateChange(const std::string& status) {
    if (const std::string line = FTexts[std::string(FTask) + status]; !line.empty()) {
        SetFittedText(*lblNETStatus, line);
    }
}

void TFrmMain::UpdateControls() {
    const bool hasCertificate = cboCertificate->currentIndex() >= 0;
    UpdateHeader(hasCertificate);
    UpdateRows(hasCertificate);
    EnableWorkflow(hasCertificate);
    if (hasCertificate) {
        UpdateOpenButtons();
        PreselectForCosigning();
    }
}

/// The advice to get a certificate takes the place of the logo.
void TFrmMain::UpdateHeader(bool hasCertificate) {
    const bool storeIsEmpty = cboCertificate->count() == 0;
    SetGlyph(*cmdHelp, hasCertificate ? "Help" : "Help2");
    SetFittedText(*lblHeader, storeIsEmpty ? FTexts[TText::NoCertificate] : "");
    imgLogo->setVisible(!storeIsEmpty);
}

void TFrmMain::UpdateRows(bool hasCertificate) {
    const bool withPolicies = FPolicies.ChildCount() > 1;
    SetVisible({lblDescription, txtDescription, lblCommitments, txtCommitments, cmdCommitmentsSelect, lblTimestamp,
                cboTimestamp},
               hasCertificate);
    SetVisible({lblPolicies, cboPolicies, cmdPolicyHome}, hasCertificate && withPolicies);
    ArrangeCommitments(withPolicies);
}

void TFrmMain::UpdateOpenButtons() {
    SetEnabled({cmdOpenReport, cmdOpenDirectory}, FileExists(SignedFileName()));
}

/// A co-signer follows the policy of the file, and chooses among the commitments that it still allows.
void TFrmMain::PreselectForCosigning() {
    const int policy = FCurrentDocument ? FindCosignPolicy(FPolicies, FCurrentDocument->UsedPolicies()) : -1;
    if (policy < 0) {
        return;
    }
    cboPolicies->setCurrentIndex(policy);
    cboPoliciesClick();

    const std::string offered = OfferedCommitments(FPolicies.Peek(policy), FCurrentDocument->UsedCommitments());
    cmdCommitmentsSelect->Prompter().Items = offered;
    cboPolicies->setEnabled(offered.empty());
    if (CountListItems(offered, "", ",") == 1) {
        txtCommitments->setText(ToQString(offered));
        SetEnabled({txtCommitments, cmdCommitmentsSelect}, false);
    }
}

THelpContext TFrmMain::HelpContext() const {
    if (cboCertificate->currentIndex() < 0) {
        return THelpContext::NoCertificate;
    }
    if (txtContentFileName->text().isEmpty()) {
        return THelpContext::NoFile;
    }
    return FCurrentDocument ? THelpContext::Cosign : THelpContext::NoSignature;
}

}  // namespace signer
