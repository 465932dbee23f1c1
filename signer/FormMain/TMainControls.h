#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "platform/desktop/animation/TAnimate.h"
#include "signer/workflow/TMainTexts.h"
#include "widgets/UnitElement.h"
#include "widgets/UnitSelector/TLinkedSelector.h"
#include "widgets/UnitUtils/FileDialogs.h"
#include "widgets/UnitVirtualList/TVirtualList.h"

namespace signer {

/// The main window as it is designed: its controls with their places, texts and pictures, and nothing of what they do.
/// The form owns them.
class TMainControls {
public:
    static constexpr int ClientWidth = 500;
    static constexpr int ClientHeight = 590;

    TMainControls(QWidget& form, const TMainTexts& texts);

    /// Makes room for the list of signers, at the description's expense, or takes it away.
    void ArrangePanels(bool withSigners) const;

    /// Without the policy row, the commitments take its place.
    void ArrangeCommitments(bool withPolicies) const;

    TElement* pnlBackground = nullptr;

    TElement* pnlHeader = nullptr;
    QLabel* imgLogo = nullptr;
    QLabel* lblHeader = nullptr;
    QToolButton* cmdHelp = nullptr;

    TElement* pnlContent = nullptr;
    QLabel* lblContentCaption = nullptr;
    QLabel* lblContent = nullptr;
    QLineEdit* txtContentFileName = nullptr;
    QToolButton* cmdContentFileSelect = nullptr;
    QLabel* lblSigners = nullptr;
    TVirtualList* lstSigners = nullptr;
    QToolButton* cmdMoreInfo = nullptr;

    TElement* pnlCertificate = nullptr;
    QLabel* lblCertificateCaption = nullptr;
    QLabel* lblCertificate = nullptr;
    QComboBox* cboCertificate = nullptr;
    QToolButton* cmdRefreshCertificates = nullptr;
    QLabel* lblDescription = nullptr;
    QPlainTextEdit* txtDescription = nullptr;
    QLabel* lblPolicies = nullptr;
    QComboBox* cboPolicies = nullptr;
    QToolButton* cmdPolicyHome = nullptr;
    QLabel* lblCommitments = nullptr;
    QLineEdit* txtCommitments = nullptr;
    TLinkedSelector* cmdCommitmentsSelect = nullptr;
    QLabel* lblTimestamp = nullptr;
    QComboBox* cboTimestamp = nullptr;

    TElement* pnlFile = nullptr;
    QLabel* lblFileCaption = nullptr;
    QLabel* lblSignedFileName = nullptr;
    QLineEdit* txtSignedFileName = nullptr;
    QToolButton* cmdSignedFileSelect = nullptr;
    QPushButton* cmdSign = nullptr;
    QPushButton* cmdOpenReport = nullptr;
    QPushButton* cmdOpenDirectory = nullptr;
    QPushButton* cmdClose = nullptr;

    TElement* pnlProgress = nullptr;
    TElement* pnlVideoProgress = nullptr;
    TAnimate* videoProgress = nullptr;
    QLabel* lblProgress = nullptr;
    QLabel* lblNETStatus = nullptr;

    TFileDialog dlgContent;
    TFileDialog dlgSignature;

private:
    void CreateHeader(const TMainTexts& texts);
    void CreateContentPanel(const TMainTexts& texts);
    void CreateCertificatePanel(const TMainTexts& texts);
    void CreatePolicyRow(const TMainTexts& texts);
    void CreateTimestampRow(const TMainTexts& texts);
    void CreateFilePanel(const TMainTexts& texts);
    void CreateProgressPanel();
    void CreateDialogs(QWidget& form, const TMainTexts& texts);
};

}  // namespace signer
