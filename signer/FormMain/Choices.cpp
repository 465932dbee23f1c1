// The main window: the lists that the user chooses from, and what follows from a choice.

#include "core/UnitUtils/Unicode.h"
#include "platform/system/Processes.h"
#include "signature/stores/UnitCAPICOM.h"
#include "signer/FormMain/Controls.h"
#include "signer/FormMain/TFrmMain.h"
#include "signer/workflow/FileNames.h"
#include "signer/workflow/Policies.h"
#include "signer/workflow/Providers.h"

namespace signer {

/// Two certificates may have one name, so each item keeps its position in the list document.
void TFrmMain::FillCertificates() {
    cboCertificate->clear();
    FCertificates.Clear();
    ListCertificates(FCertificates, true);
    for (int position = 0; position < FCertificates.ChildCount(); ++position) {
        AddSorted(*cboCertificate, FCertificates.Peek(position).PeekAttributeText("Name"), position);
    }
    cboCertificate->setCurrentIndex(0);
    cboCertificateClick();
}

void TFrmMain::FillPolicies() {
    cboPolicies->clear();
    std::vector<std::string_view> captions;
    for (const TXmlDoc& policy : FPolicies.Children()) {
        captions.emplace_back(policy.PeekAttributeText("Caption"));
        cboPolicies->addItem(ToQString(captions.back()));
    }
    FitFontToItems(*cboPolicies, captions);
    cboPolicies->setCurrentIndex(0);
    cboPoliciesClick();
}

void TFrmMain::FillTimestampProviders() {
    cboTimestamp->clear();
    for (const std::string& provider : KnownProviders(FPreferences, FTexts)) {
        AddSorted(*cboTimestamp, provider);
    }
    cboTimestamp->setCurrentIndex(cboTimestamp->findText(ToQString(PreferredProvider(FPreferences, FTexts))));
    cboTimestamp->lineEdit()->setCursorPosition(0);
}

void TFrmMain::FillSigners() {
    TVirtualListItemManager& signers = lstSigners->Manager();
    signers.BeginUpdateLists();
    signers.Clear();
    for (const auto& [name, image] : FCurrentDocument ? FCurrentDocument->Signers() : std::vector<TSignerLine>()) {
        auto item = std::make_unique<TVirtualListItemStd>();
        item->SetProperty(TItemProperty::Caption, name.empty() ? FTexts[TText::NoName] : name);
        item->SetProperty(TItemProperty::Image, std::string(image));
        signers.AddItem(std::move(item));
    }
    signers.EndUpdateLists();
    lstSigners->SelectFirst();
    ArrangePanels(signers.Count() > 0);
}

void TFrmMain::cmdRefreshCertificatesClick() {
    SetBusy(true, LoadingCertificates);
    FillCertificates();
    SetBusy(false, Idle);
}

void TFrmMain::cboCertificateClick() {
    UpdateControls();
}

void TFrmMain::cboPoliciesClick() {
    OfferAllCommitments();
    txtCommitments->clear();
}

void TFrmMain::OfferAllCommitments() {
    if (const TXmlDoc* policy = SelectedPolicy()) {
        cmdCommitmentsSelect->Prompter().Items = OfferedCommitments(*policy);
    }
}

void TFrmMain::cmdPolicyHomeClick() {
    const TXmlDoc* policy = SelectedPolicy();
    if (!policy) {
        return;
    }
    if (policy->PeekAttributeText("ID").empty()) {
        Tell(TText::UndefinedPolicy);
    } else if (policy->PeekAttributeText("URL").empty()) {
        Tell(TText::PolicyWithoutTerms);
    } else {
        ShellOpenWebPage(policy->PeekAttributeText("URL"));
    }
}

void TFrmMain::txtContentFileNameChange() {
    FCurrentDocument.reset();  // first, so that two large files are never in memory together
    FCurrentDocument = TCurrentDocument::Open(ContentFileName());
    FillSigners();
    OfferAllCommitments();  // also those that the signatures of the previous file had used up
    txtSignedFileName->setText(ToQString(ProposeTarget(ContentFileName())));
    UpdateControls();
}

const TXmlDoc* TFrmMain::SelectedPolicy() const {
    return cboPolicies->currentIndex() >= 0 ? &FPolicies.Peek(cboPolicies->currentIndex()) : nullptr;
}

std::string TFrmMain::ContentFileName() const {
    return ToText(txtContentFileName->text());
}

std::string TFrmMain::SignedFileName() const {
    return ToText(txtSignedFileName->text());
}

}  // namespace signer
