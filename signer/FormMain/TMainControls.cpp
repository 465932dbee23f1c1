// Controls are made in the order in which the Tab key visits them.

#include "signer/FormMain/TMainControls.h"

#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"
#include "signer/FormMain/Controls.h"
#include "widgets/UnitUtils/Forms.h"

namespace signer {
namespace {

constexpr int Gap = 6;

// Inside a panel. A row is a label above an input, often with a picture button at its right.
constexpr int RowLeft = 32;
constexpr int RowWidth = 401;
constexpr int RowHeight = 22;
constexpr int LabelHeight = 17;
constexpr int FirstRowTop = 54;
constexpr int ButtonLeft = 438;
constexpr int ButtonSize = 26;

constexpr QRect WideRow(int top, int height = RowHeight) {
    return {RowLeft, top, RowWidth, height};
}

QLabel* NewLabel(QWidget* parent, const char* name, const QRect& place) {
    auto* label = NewControl<QLabel>(parent, name, place);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* NewCaption(QWidget* panel, const char* name, std::string_view text) {
    QLabel* caption = NewLabel(panel, name, {12, 8, 460, 20});
    MakeBold(*caption);
    SetFittedText(*caption, text);
    return caption;
}

QRect PlaceAbove(const QWidget& input) {
    return {input.x(), input.y() - LabelHeight, input.width(), LabelHeight};
}

QLabel* NewLabelFor(QWidget* input, const char* name, std::string_view text, int extraWidth = 0) {
    QLabel* label = NewLabel(input->parentWidget(), name, PlaceAbove(*input).adjusted(0, 0, extraWidth, 0));
    label->setBuddy(input);
    SetFittedText(*label, text);
    return label;
}

template <class TButton = QToolButton>
TButton* NewFlatButton(QWidget* parent, const char* name, const QRect& place, std::string_view hint) {
    auto* button = NewControl<TButton>(parent, name, place);
    button->setAutoRaise(true);
    button->setToolTip(ToQString(hint));
    button->setAccessibleName(ToQString(hint));
    OnEnterKey(*button, std::bind_front(&QAbstractButton::click, button));
    return button;
}

QRect PlaceBeside(const QWidget& input, int left = ButtonLeft) {
    return {left, input.y() - (ButtonSize - RowHeight) / 2, ButtonSize, ButtonSize};
}

QToolButton* NewButtonFor(const QWidget* input, const char* name, std::string_view glyph, std::string_view hint,
                          int left = ButtonLeft) {
    QToolButton* button = NewFlatButton(input->parentWidget(), name, PlaceBeside(*input, left), hint);
    SetGlyph(*button, glyph);
    return button;
}

QPushButton* NewCommand(QWidget* panel, const char* name, int column, std::string_view text) {
    constexpr int Width = 129;
    auto* button = NewControl<QPushButton>(panel, name, {RowLeft + column * (Width + 7), 88, Width, 28});
    button->setText(ToQString(text));
    button->setAutoDefault(true);  // Enter presses it while it has the focus
    return button;
}

}  // namespace

TMainControls::TMainControls(QWidget& form, const TMainTexts& texts) {
    pnlBackground = NewControl<TElement>(&form, "pnlBackground", {0, 0, ClientWidth, ClientHeight});
    CreateContentPanel(texts);
    CreateCertificatePanel(texts);
    CreateFilePanel(texts);
    CreateHeader(texts);
    CreateProgressPanel();
    CreateDialogs(form, texts);
    ArrangePanels(false);
    SetVisible({lblDescription, txtDescription, lblPolicies, cboPolicies, cmdPolicyHome, lblCommitments, txtCommitments,
                cmdCommitmentsSelect, lblTimestamp, cboTimestamp, cmdClose, pnlProgress, pnlVideoProgress},
               false);
    ApplyElementStyle(form, "MainStyle");
}

void TMainControls::CreateHeader(const TMainTexts& texts) {
    pnlHeader = NewControl<TElement>(pnlBackground, "pnlHeader", {0, 0, ClientWidth, 40});
    imgLogo = NewLabel(pnlHeader, "imgLogo", {16, 8, 240, 24});
    imgLogo->setPixmap(QPixmap::fromImage(ResourceCenter().CreateBitmap("Logo")));
    lblHeader = NewLabel(pnlHeader, "lblHeader", {Gap, 2, 450, 36});
    lblHeader->setWordWrap(true);
    MakeBold(*lblHeader);
    cmdHelp = NewFlatButton(pnlHeader, "cmdHelp", {461, 4, 32, 32}, texts[TText::Help]);
    cmdHelp->setIconSize({24, 24});
    SetGlyph(*cmdHelp, "Help");
}

void TMainControls::CreateContentPanel(const TMainTexts& texts) {
    pnlContent = NewControl<TElement>(pnlBackground, "pnlContent", {Gap, 46, 488, 99});
    lblContentCaption = NewCaption(pnlContent, "lblContentCaption", texts[TText::ContentCaption]);
    txtContentFileName = NewControl<QLineEdit>(pnlContent, "txtContentFileName", WideRow(FirstRowTop));
    lblContent = NewLabelFor(txtContentFileName, "lblContent", texts[TText::ContentLabel]);
    cmdContentFileSelect =
        NewButtonFor(txtContentFileName, "cmdContentFileSelect", "SelectContentFile", texts[TText::ContentHint]);

    lstSigners = NewControl<TVirtualList>(pnlContent, "lstSigners", WideRow(104, 60));
    lstSigners->SetOption(TListOption::RootLines, false);
    lstSigners->SetOption(TListOption::TreeLines, false);
    lblSigners = NewLabelFor(lstSigners, "lblSigners", texts[TText::SignersLabel]);
    cmdMoreInfo = NewButtonFor(lstSigners, "cmdMoreInfo", "Report", texts[TText::MoreInfoHint]);
}

void TMainControls::CreateCertificatePanel(const TMainTexts& texts) {
    pnlCertificate = NewControl<TElement>(pnlBackground, "pnlCertificate", {Gap, 151, 488, 299});
    lblCertificateCaption = NewCaption(pnlCertificate, "lblCertificateCaption", texts[TText::CertificateCaption]);
    cboCertificate = NewControl<QComboBox>(pnlCertificate, "cboCertificate", WideRow(FirstRowTop));
    lblCertificate = NewLabelFor(cboCertificate, "lblCertificate", texts[TText::CertificateLabel]);
    cmdRefreshCertificates =
        NewButtonFor(cboCertificate, "cmdRefreshCertificates", "RefreshCertificates", texts[TText::RefreshHint]);

    txtDescription = NewControl<QPlainTextEdit>(pnlCertificate, "txtDescription", WideRow(104));
    txtDescription->setTabChangesFocus(true);
    txtDescription->document()->setDocumentMargin(1);  // beside a list of signers, it has the height of one line
    lblDescription = NewLabelFor(txtDescription, "lblDescription", texts[TText::DescriptionLabel]);

    CreatePolicyRow(texts);
    CreateTimestampRow(texts);
}

void TMainControls::CreatePolicyRow(const TMainTexts& texts) {
    cboPolicies = NewControl<QComboBox>(pnlCertificate, "cboPolicies", {RowLeft, 225, 193, RowHeight});
    lblPolicies = NewLabelFor(cboPolicies, "lblPolicies", texts[TText::PoliciesLabel], ButtonSize + Gap);
    cmdPolicyHome = NewButtonFor(cboPolicies, "cmdPolicyHome", "PolicyHome", texts[TText::PolicyHomeHint], 232);

    txtCommitments = NewControl<QLineEdit>(pnlCertificate, "txtCommitments", {264, 225, 169, RowHeight});
    lblCommitments = NewLabelFor(txtCommitments, "lblCommitments", texts[TText::CommitmentsLabel], ButtonSize + Gap);
    cmdCommitmentsSelect = NewFlatButton<TLinkedSelector>(pnlCertificate, "cmdCommitmentsSelect",
                                                          PlaceBeside(*txtCommitments), texts[TText::CommitmentsHint]);
    cmdCommitmentsSelect->SetLinkedControl(txtCommitments);
}

void TMainControls::CreateTimestampRow(const TMainTexts& texts) {
    cboTimestamp = NewControl<QComboBox>(pnlCertificate, "cboTimestamp", WideRow(264));
    cboTimestamp->setEditable(true);
    cboTimestamp->setInsertPolicy(QComboBox::NoInsert);
    cboTimestamp->setCompleter(nullptr);  // it would turn an address into a longer one that is known
    FitFontToItems(*cboTimestamp, SplitList(texts[TText::TimestampProviders], ","));
    lblTimestamp = NewLabelFor(cboTimestamp, "lblTimestamp", texts[TText::TimestampLabel]);
}

void TMainControls::CreateFilePanel(const TMainTexts& texts) {
    pnlFile = NewControl<TElement>(pnlBackground, "pnlFile", {Gap, 456, 488, 128});
    lblFileCaption = NewCaption(pnlFile, "lblFileCaption", texts[TText::FileCaption]);
    txtSignedFileName = NewControl<QLineEdit>(pnlFile, "txtSignedFileName", WideRow(FirstRowTop));
    lblSignedFileName = NewLabelFor(txtSignedFileName, "lblSignedFileName", texts[TText::SignedFileLabel]);
    cmdSignedFileSelect =
        NewButtonFor(txtSignedFileName, "cmdSignedFileSelect", "SelectSignedFile", texts[TText::SignedFileHint]);

    cmdSign = NewCommand(pnlFile, "cmdSign", 0, texts[TText::Sign]);
    cmdOpenReport = NewCommand(pnlFile, "cmdOpenReport", 1, texts[TText::Verify]);
    cmdOpenDirectory = NewCommand(pnlFile, "cmdOpenDirectory", 2, texts[TText::OpenFolder]);
    cmdClose = NewCommand(pnlFile, "cmdClose", 2, texts[TText::Close]);
    MakeBold(*cmdSign);
}

void TMainControls::CreateProgressPanel() {
    pnlProgress = NewControl<TElement>(pnlBackground, "pnlProgress", {100, 176, 300, 49});
    pnlVideoProgress = NewControl<TElement>(pnlProgress, "pnlVideoProgress", {8, 10, 28, 28});
    videoProgress = NewControl<TAnimate>(pnlProgress, "videoProgress", {10, 12, 24, 24});
    lblProgress = NewLabel(pnlProgress, "lblProgress", {44, 12, 250, 20});
    lblNETStatus = NewLabel(pnlProgress, "lblNETStatus", {44, 31, 250, 13});  // too low for any but a small font
    MakeBold(*lblProgress);
}

void TMainControls::CreateDialogs(QWidget& form, const TMainTexts& texts) {
    dlgContent = {.Owner = &form,
                  .Name = "dlgContent",
                  .Title = texts[TText::ContentTitle],
                  .Filter = texts[TText::ContentFilter]};
    dlgSignature = {.Owner = &form,
                    .Name = "dlgSignature",
                    .Title = texts[TText::SignedFileTitle],
                    .Filter = texts[TText::SignedFileFilter],
                    .DefaultExt = texts[TText::SignedFileExtension]};
}

void TMainControls::ArrangePanels(bool withSigners) const {
    SetVisible({lblSigners, lstSigners, cmdMoreInfo}, withSigners);
    pnlContent->resize(pnlContent->width(), withSigners ? 175 : 99);

    const int top = pnlContent->y() + pnlContent->height() + Gap;
    const QPoint shift(0, pnlCertificate->y() - top);
    pnlCertificate->setGeometry(Gap, top, pnlCertificate->width(), pnlFile->y() - top - Gap);
    for (QWidget* anchoredBelow : TControls{lblPolicies, cboPolicies, cmdPolicyHome, lblCommitments, txtCommitments,
                                            cmdCommitmentsSelect, lblTimestamp, cboTimestamp}) {
        anchoredBelow->move(anchoredBelow->pos() + shift);
    }
    txtDescription->resize(RowWidth, lblPolicies->y() - txtDescription->y() - Gap);
}

void TMainControls::ArrangeCommitments(bool withPolicies) const {
    const int left = withPolicies ? 264 : RowLeft;
    txtCommitments->setGeometry(left, txtCommitments->y(), RowLeft + RowWidth - left, RowHeight);
    lblCommitments->move(left, lblCommitments->y());
}

}  // namespace signer
