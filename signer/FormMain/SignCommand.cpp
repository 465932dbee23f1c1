// The main window: from the Sign button to the signed file.

#include "core/UnitUtils/Unicode.h"
#include "platform/system/Files.h"
#include "platform/system/Prompts.h"
#include "signer/FormMain/Controls.h"
#include "signer/FormMain/TFrmMain.h"
#include "signer/workflow/FileNames.h"
#include "signer/workflow/Policies.h"
#include "signer/workflow/Providers.h"

namespace signer {

/// A step that refuses tells the user why.
void TFrmMain::cmdSignClick() {
    if (!CheckFileNames() || !ConfirmTarget() || !CheckContent()) {
        return;
    }
    const std::optional<TSigningChoices> choices = ReadChoices();
    if (!choices) {
        return;
    }
    SetBusy(true, Signing);
    std::optional<std::string> signature = MakeSignature(*choices);
    if (!signature) {
        SetBusy(false, Idle);
    } else if (cboTimestamp->currentText().isEmpty()) {
        EndSigning(std::move(*signature));
    } else {
        RequestTimestamp(std::move(*signature));
    }
}

bool TFrmMain::CheckFileNames() {
    if (!FileExists(ContentFileName())) {
        Tell(TText::NoContentFile);
        return false;
    }
    if (SignedFileName().empty()) {
        Tell(TText::NoTarget);
        return false;
    }
    txtSignedFileName->setText(ToQString(WithExtension(SignedFileName(), FTexts[TText::SignedFileExtension])));
    UpdateOpenButtons();
    return true;
}

bool TFrmMain::ConfirmTarget() {
    if (!FileExists(SignedFileName())) {
        return true;
    }
    const TMessageOptions options{.DefaultButton = 2, .Owner = this};
    return ShowMessageBox(FTexts[TText::OverwriteQuestion], TMessageKind::YesNo, options) == TMessageButton::Yes;
}

/// Only looks: reading takes its time, and waits until the window shows that it is busy.
bool TFrmMain::CheckContent() {
    const bool hasContent = FCurrentDocument ? FCurrentDocument->HasContent() : HasFileContent(ContentFileName());
    if (!hasContent) {
        Tell(UnreadableContentText());
    }
    return hasContent;
}

std::optional<TSigningChoices> TFrmMain::ReadChoices() {
    const TXmlDoc& certificate = FCertificates.Peek(cboCertificate->currentData().toInt());
    TSigningChoices choices{.Description = ToText(txtDescription->toPlainText()),
                            .CertificateCode = certificate.PeekAttributeText("Code")};
    if (const TXmlDoc* policy = SelectedPolicy()) {
        const auto [ids, unknown] =
            ResolveCommitments(*policy, cmdCommitmentsSelect->Prompter().Items, ToText(txtCommitments->text()));
        if (!unknown.empty()) {
            Tell(TText::UnknownCommitment, {unknown});
            return std::nullopt;
        }
        choices.Policy = PolicyReference(*policy);
        choices.Commitment = ids;
    }
    return choices;
}

std::optional<std::string> TFrmMain::MakeSignature(const TSigningChoices& choices) {
    TXmlDoc request("SIGNEDDATA");
    if (!(FCurrentDocument ? FCurrentDocument->FillContent(request) : FillFileContent(request, ContentFileName()))) {
        Tell(UnreadableContentText());
        return std::nullopt;
    }
    FillChoices(request, choices, FTexts);
    std::string signature = request.SaveToDer();
    if (signature.empty()) {
        Tell(TText::SigningFailed);
        return std::nullopt;
    }
    return signature;
}

/// The provider that is chosen or typed, which is remembered from now on.
std::string TFrmMain::TakeProvider() {
    std::string provider = ToText(cboTimestamp->currentText());
    if (cboTimestamp->findText(cboTimestamp->currentText()) < 0) {
        FPreferences.AddTypedProvider(provider);
        cboTimestamp->setCurrentIndex(AddSorted(*cboTimestamp, provider));
    }
    FPreferences.SetLastProvider(provider);
    return provider;
}

/// Every route ends in `EndSigning`.
void TFrmMain::RequestTimestamp(std::string signature) {
    const auto [route, address] = ResolveProvider(TakeProvider(), FTexts);
    switch (route) {
    case TRoute::Broker:
        PlayAnimation("AVITSTAMP");
        FTimestamper.RequestBrokerTimestamp(std::move(signature));
        break;
    case TRoute::Authority:
        PlayAnimation("AVITSTAMP2");
        FTimestamper.RequestAuthorityTimestamp(address, std::move(signature));
        break;
    case TRoute::Unknown:
        Tell(TText::UnknownTimestampAddress, {address});
        EndSigning(std::move(signature));
        break;
    }
}

void TFrmMain::EndSigning(std::string signature, const std::string& message) {
    FinishSignature(std::move(signature), message);
    SetBusy(false, Idle);
}

void TFrmMain::FinishSignature(std::string signature, const std::string& message) {
    const std::optional<std::string> der =
        FCurrentDocument ? FCurrentDocument->MergedWith(std::move(signature)) : std::move(signature);
    if (!der) {
        Tell(TText::MergeFailed);
    } else if (const TFileResult saved = SaveSignedFile(SignedFileName(), *der); !saved) {
        Tell(TText::SaveFailed, {SignedFileName(), saved.Reason()});
    } else {
        ShowMessageBox(message.empty() ? FTexts[TText::Signed] : message, TMessageKind::Information, {.Owner = this});
    }
}

TText TFrmMain::UnreadableContentText() const {
    return FCurrentDocument ? TText::SignedContentUnreadable : TText::ContentUnreadable;
}

void TFrmMain::Tell(TText text, std::initializer_list<std::string_view> arguments) {
    const TMessageKind kind = text == TText::SaveFailed ? TMessageKind::Warning : TMessageKind::Information;
    ShowMessageBox(FTexts.Format(text, arguments), kind, {.Owner = this});
}

}  // namespace signer
