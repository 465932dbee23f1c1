#include "verifier/FormMain/TMainControls.h"

#include <QAction>
#include <QBoxLayout>
#include <QToolButton>

#include "core/UnitUtils/Unicode.h"
#include "platform/desktop/animation/TAnimate.h"
#include "verifier/FormMain/TElidedLabel.h"
#include "widgets/UnitElement.h"
#include "widgets/UnitUtils/Controls.h"
#include "widgets/UnitUtils/Forms.h"
#include "widgets/UnitVirtualList/TVirtualList.h"

namespace verifier {

namespace {

constexpr int Gap = 6;
constexpr int ToolBarHeight = 38;
constexpr QSize ToolGlyphSize(24, 24);
constexpr int NameColumnWidth = 300;

template <class TLayout>
TLayout* NewLayout(QWidget* panel, const QMargins& margins = {}, int spacing = 0) {
    auto* layout = new TLayout(panel);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

QToolButton* NewFlatButton(QWidget* parent, const char* name) {
    auto* button = NewControl<QToolButton>(parent, name);
    button->setAutoRaise(true);
    button->setIconSize(ToolGlyphSize);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return button;
}

QToolButton* NewButtonFor(QAction* action, QWidget* parent, const char* name) {
    QToolButton* button = NewFlatButton(parent, name);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAccessibleName(action->text());
    button->setHidden(!action->isVisible());
    return button;
}

}  // namespace

TMainControls::TMainControls(QWidget& form, const TMainTexts& texts) {
    CreateActions(form, texts);
    auto* pnlBack = NewControl<TElement>(&form, "pnlBack");
    NewLayout<QVBoxLayout>(&form)->addWidget(pnlBack);
    auto* rows = NewLayout<QVBoxLayout>(pnlBack);
    rows->addWidget(CreateToolBar(pnlBack, texts));
    rows->addWidget(CreateOriginalBar(pnlBack, texts));
    rows->addWidget(CreateReportPanel(pnlBack, texts), 1);

    dlgOpen = {.Owner = &form,
               .Name = "dlgOpen",
               .Title = texts[TText::SignedFileTitle],
               .Filter = texts[TText::SignedFileFilter],
               .DefaultExt = texts[TText::SignedFileExtension]};
    dlgSave = {.Owner = &form, .Name = "dlgSave"};
    ApplyElementStyle(form, "MainStyle");
}

void TMainControls::CreateActions(QWidget& form, const TMainTexts& texts) {
    const auto create = [&](const char* name, std::string_view glyph, TText caption, TText hint) {
        auto* action = new QAction(Glyph(glyph), ToQString(texts[caption]), &form);
        action->setObjectName(name);
        action->setToolTip(ToQString(texts[hint]));
        return action;
    };
    actOpen = create("actOpen", "Open", TText::Open, TText::OpenHint);
    actSave = create("actSave", "Save", TText::Save, TText::SaveHint);
    actExtractContent = create("actExtractContent", "Extract", TText::Extract, TText::ExtractHint);
    actUpdateResources = create("actUpdateResources", "UpdateResources", TText::Update, TText::UpdateHint);
    actPrint = create("actPrint", "Print", TText::Print, TText::PrintHint);
    actPrint->setVisible(false);
}

QWidget* TMainControls::CreateToolBar(QWidget* parent, const TMainTexts& texts) {
    auto* pnlTop = NewControl<TElement>(parent, "pnlTop");
    pnlTop->setFixedHeight(ToolBarHeight);
    auto* row = NewLayout<QHBoxLayout>(pnlTop, {Gap, 3, Gap, 3}, Gap);
    row->addWidget(NewButtonFor(actOpen, pnlTop, "cmdOpen"));
    row->addWidget(NewButtonFor(actSave, pnlTop, "cmdSave"));
    row->addWidget(NewButtonFor(actUpdateResources, pnlTop, "cmdUpdateResources"));
    row->addWidget(NewButtonFor(actPrint, pnlTop, "cmdPrint"));
    CreateVideo(pnlTop);
    row->addWidget(pnlVideo);
    row->addStretch();

    cmdHelp = NewFlatButton(pnlTop, "cmdHelp");
    cmdHelp->setIcon(Glyph("Help"));
    cmdHelp->setAccessibleName(ToQString(texts[TText::Help]));
    row->addWidget(cmdHelp);
    return pnlTop;
}

void TMainControls::CreateVideo(QWidget* parent) {
    pnlVideo = NewControl<TElement>(parent, "pnlVideo");
    pnlVideo->setFixedSize(28, 28);
    pnlVideo->hide();
    Video = NewControl<TAnimate>(pnlVideo, "Video", {2, 2, 24, 24});
    Video->SetResName("AVIUPD");
}

QWidget* TMainControls::CreateOriginalBar(QWidget* parent, const TMainTexts& texts) {
    auto* pnlOriginalBar = NewControl<TElement>(parent, "pnlOriginalBar");
    auto* pnlOriginal = NewControl<TElement>(pnlOriginalBar, "pnlOriginal");
    NewLayout<QHBoxLayout>(pnlOriginalBar, {Gap, Gap, Gap, 0})->addWidget(pnlOriginal);

    auto* row = NewLayout<QHBoxLayout>(pnlOriginal, {3, 3, Gap, 3}, 2 * Gap);
    row->addWidget(NewButtonFor(actExtractContent, pnlOriginal, "cmdExtractContent"));
    lblOriginalFileName = NewControl<TElidedLabel>(pnlOriginal, "lblOriginalFileName");
    MakeBold(*lblOriginalFileName);
    lblOriginalFileName->SetText(texts[TText::NoFile]);
    row->addWidget(lblOriginalFileName, 1);
    return pnlOriginalBar;
}

QWidget* TMainControls::CreateReportPanel(QWidget* parent, const TMainTexts& texts) {
    auto* pnlClient = NewControl<TElement>(parent, "pnlClient");
    auto* pnlReport = NewControl<QFrame>(pnlClient, "pnlReport");
    NewLayout<QVBoxLayout>(pnlClient, {Gap, Gap, Gap, Gap})->addWidget(pnlReport);

    lstReport = NewControl<TVirtualList>(pnlReport, "lstReport");
    NewLayout<QVBoxLayout>(pnlReport)->addWidget(lstReport);
    lstReport->SetOption(TListOption::HeaderSort, false);
    lstReport->AddColumn(texts[TText::NameColumn], NameColumnWidth);
    lstReport->AddColumn(texts[TText::ContentColumn]);
    lstReport->ApplyLayout();
    lstReport->setFocus();
    return pnlClient;
}

}  // namespace verifier
