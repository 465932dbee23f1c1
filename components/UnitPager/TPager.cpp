#include "components/UnitPager/TPager.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QSplitter>

#include "components/FormObjProp/TFrmObjProp.h"
#include "components/UnitAcm/TAcmPlayer.h"
#include "components/UnitAcm/TAcmRecorder.h"
#include "components/UnitComponent/ComponentTexts.h"
#include "components/UnitComponent/TCommandButton.h"
#include "components/UnitPager/PagerValue.h"
#include "components/UnitPager/TPagerComponent.h"
#include "components/UnitRichTextBox/TRichTextBox.h"
#include "components/UnitThumb/TThumbList.h"
#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitUtils/Strings.h"
#include "platform/system/Prompts.h"

using namespace std::chrono_literals;

namespace {

constexpr const char* Table = "SuperFormPager";

struct TCommandPlace {
    const char* Image;
    int Left;
    const char* Hint;
};

constexpr std::array<TCommandPlace, 14> CommandPlaces{{
    {"NewPage", 3, "Hint.NewPage"},
    {"DeletePage", 22, "Hint.DeletePage"},
    {"MovePageBack", 44, "Hint.MovePageBack"},
    {"MovePageForward", 63, "Hint.MovePageForward"},
    {"PreviousPage", 85, "Hint.GoPreviousPage"},
    {"NextPage", 104, "Hint.GoNextPage"},
    {"Rec", 163, "Hint.Rec"},
    {"Play", 184, "Hint.Play"},
    {"Stop", 205, "Hint.Stop"},
    {"Erase", 226, "Hint.Erase"},
    {"Capture", 247, "Hint.Capture"},
    {"InsertObj", 268, "Hint.InsObj"},
    {"SwapTxtPos", 292, "Hint.SwapTextPos"},
    {"SwapThumbPos", 315, "Hint.SwapThumbPos"},
}};

/// Puts back the screen cursor that was in force before a command, whatever the command left in force.
class TCursorKeeper {
public:
    TCursorKeeper() {
        if (const QCursor* cursor = QGuiApplication::overrideCursor()) {
            FBefore = cursor->shape();
        }
    }
    ~TCursorKeeper() {
        for (int left = 16; left > 0; --left) {
            const QCursor* now = QGuiApplication::overrideCursor();
            if (!now || (FBefore && now->shape() == *FBefore)) {
                break;
            }
            QGuiApplication::restoreOverrideCursor();
        }
        if (FBefore && !QGuiApplication::overrideCursor()) {
            QGuiApplication::setOverrideCursor(QCursor(*FBefore));
        }
    }
    TCursorKeeper(const TCursorKeeper&) = delete;
    TCursorKeeper& operator=(const TCursorKeeper&) = delete;

private:
    std::optional<Qt::CursorShape> FBefore;
};

QLabel* NewImage(QWidget* parent, const char* name, QRect place) {
    auto* image = new QLabel(parent);
    image->setObjectName(name);
    image->setGeometry(place);
    const QImage picture = ResourceCenter().CreateBitmap(name);
    if (!picture.isNull()) {
        image->setPixmap(
            QPixmap::fromImage(picture.scaled(place.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    }
    return image;
}

}  // namespace

TPager::TPager(QWidget* owner)
    : QFrame(owner),
      FGoTask("PagerGo",
              [this](TTask& task, TTaskContext&) {
                  StorePage();
                  GoToPage(task.PeekAttr("Page").AsInteger());
              },
              {.Delay = 10ms}),
      FStopTask("PagerStop", [this] { ExecuteCommand(TPagerCommand::Stop); }, {.Delay = 200ms}) {
    setFrameShape(QFrame::NoFrame);
    setGeometry(-185, 0, 185, 120);  // out of sight until the viewer places it
    BuildCommandBar();

    FContentPanel = new QFrame(this);
    FContentPanel->setObjectName("pnlContent");
    FSplitter = new QSplitter(Qt::Horizontal, FContentPanel);
    FSplitter->setObjectName("splSideText");
    FSplitter->setChildrenCollapsible(false);
    FSideText = new TRichTextBox(FSplitter);
    FSideText->setObjectName("rtbSideText");
    FSplitter->addWidget(FSideText);
    FSideText->setMinimumSize(1, 1);  // the splitter gives it the share that the page asks for
    FSideText->hide();
    FSideText->OnChange = [this] { SideTextChanged(); };
    connect(FSplitter, &QSplitter::splitterMoved, this, [this] {
        if (FSidePos != TSideTextPos::None && FSideText->isVisible()) {
            FSideRequest = FSidePos == TSideTextPos::Right ? FSideText->width() : FSideText->height();
        }
        SideTextChanged();
    });

    FThumbs = new TThumbList(this);
    FThumbs->setObjectName("lstThumbs");
    FThumbs->hide();
    FThumbs->OnSelect = [this](TThumbList&, int tag) {
        FGoTask.Attr("Page").SetInteger(tag);
        FGoTask.Start();
    };
    SetLanguage(1);
    UpdateCommands();
}

TPager::~TPager() {
    FPalette.reset();
    FGoTask.Stop();
    FStopTask.Stop();
    FPlayer.reset();
    FRecorder.reset();
}

void TPager::BuildCommandBar() {
    FBar = new QFrame(this);
    FBar->setObjectName("pnlCommands");
    FBar->setAutoFillBackground(true);
    QPalette palette = FBar->palette();
    palette.setColor(QPalette::Window, QColor(0xB2, 0xC2, 0xD2));
    palette.setColor(QPalette::WindowText, Qt::black);
    FBar->setPalette(palette);
    FNavBackground = NewImage(FBar, "SuperFormPagerNavBackground", {2, 3, 120, 19});
    FPresBackground = NewImage(FBar, "SuperFormPagerPresBackground", {162, 3, 124, 21});
    for (std::size_t i = 0; i < CommandPlaces.size(); ++i) {
        auto* button = new TCommandButton(FBar, Table, CommandPlaces[i].Image);
        button->setGeometry(CommandPlaces[i].Left, 4, 17, 17);
        button->OnCommand = [this, i] { ExecuteCommand(static_cast<TPagerCommand>(i)); };
        FCommands[i] = button;
    }
    FPlayDisabled = NewImage(FBar, "SuperFormPagerCmdPlayDisabled", {3, 3, 17, 18});
    FPlayDisabled->hide();
    FStopDisabled = NewImage(FBar, "SuperFormPagerCmdStopDisabled", {22, 3, 17, 18});
    FStopDisabled->hide();
    FCover = new QFrame(FBar);
    FCover->setObjectName("pnlCover");
    FCover->setGeometry(247, 4, 39, 18);
    FCover->setAutoFillBackground(true);
    FCover->hide();
    FPageLabel = new QLabel(FBar);
    FPageLabel->setObjectName("lblPage");
    QFont bold = FPageLabel->font();
    bold.setBold(true);
    FPageLabel->setFont(bold);
    FPageLabel->move(128, 6);
}

void TPager::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    LayOut();
}

/// The bar lies along the bottom, the strip of thumbnails at the left or the top or over all, and the content panel in
/// what is left.
void TPager::LayOut() {
    QRect area = rect();
    if (FBar->isVisibleTo(this)) {
        FBar->setGeometry(0, area.bottom() - 25, area.width(), 26);
        area.setBottom(area.bottom() - 26);
    }
    switch (FThumbPos) {
    case TThumbPos::None: break;
    case TThumbPos::Left:
        FThumbs->setGeometry(area.left(), area.top(), FThumbs->width(), area.height());
        area.setLeft(area.left() + FThumbs->width());
        break;
    case TThumbPos::Top:
        FThumbs->setGeometry(area.left(), area.top(), area.width(), FThumbs->height());
        area.setTop(area.top() + FThumbs->height());
        break;
    case TThumbPos::Client: FThumbs->setGeometry(area); break;
    }
    FContentPanel->setGeometry(area);
    FSplitter->setGeometry(FContentPanel->contentsRect());
    SetSideTextLen(FSideRequest);
}

TXmlDoc& TPager::Pages() {
    return FDocument->ChildNamed("Pages");
}

TXmlDoc* TPager::PageNode(int index) {
    if (!FDocument || index < 0 || index >= PageCount()) {
        return nullptr;
    }
    return &Pages().Item(index);
}

int TPager::PageCount() const {
    if (!FDocument) {
        return 0;
    }
    const TXmlDoc* pages = FDocument->TryFindChild("Pages");
    return pages ? pages->ChildCount() : 0;
}

void TPager::SetComponentKind(const std::string& name) {
    if (FContent) {
        return;
    }
    FContent = CreatePagerComponent(name, *this, *FSplitter);
    if (!FContent) {
        return;
    }
    FKind = UpperCase(name);
    FSplitter->insertWidget(0, &FContent->Widget());
    FContent->Widget().setMinimumSize(1, 1);
    FSplitter->setStretchFactor(0, 1);
    FContent->OnChange = [this] { NotifyChange(); };
    FContent->SetLanguage(FLanguage);
    SetValue("");
}

void TPager::SetLanguage(int language) {
    FLanguage = language;
    FTexts = ComponentTexts(Table, language);
    for (std::size_t i = 0; i < CommandPlaces.size(); ++i) {
        FCommands[i]->SetHint(FTexts.Get(CommandPlaces[i].Hint));
    }
    if (FContent) {
        FContent->SetLanguage(language);
    }
    FSideText->SetLanguage(language);
    FThumbs->SetLanguage(language);
    if (FDocument) {
        RefreshThumbs();
    }
}

std::string TPager::GetText(std::string_view key) const {
    return FTexts.Get(key);
}

void TPager::NotifyChange() {
    if (OnChange) {
        OnChange();
    }
}

void TPager::SideTextChanged() {
    if (FLoading > 0) {
        return;
    }
    FModified = true;
    NotifyChange();
}

void TPager::SetValue(const std::string& text) {
    if (!FContent) {
        return;
    }
    FGoTask.Stop();
    FStopTask.Stop();
    FPlayer.reset();
    if (FRecorder) {
        EndDrawing();
    }
    FRecorder.reset();
    FDocument.reset();
    TPagerValue value = ReadPagerValue(text);
    FDocument = std::move(value.Document);
    FPresentation = std::move(value.Presentation);
    if (value.ThumbPos) {
        SetThumbPos(static_cast<TThumbPos>(*value.ThumbPos));
    }
    FCurrent = 0;
    RefreshThumbs();
    if (PageCount() == 0) {
        FCurrent = -1;
        ExecuteCommand(TPagerCommand::NewPage);
    } else {
        GoToPage(0);
    }
    if (FAutoPlay && FPresentation) {
        ExecuteCommand(TPagerCommand::Play);
    }
}

std::string TPager::GetValue() {
    if (!FContent || !FDocument) {
        return {};
    }
    StorePage();
    return WritePagerValue(*FDocument, static_cast<int>(FThumbPos), FPresentation);
}

TValueAnswer TPager::QueryValue(const TValueQuery& query) {
    if (!FContent || query.ValueType != TValueType::Pager) {
        return {};
    }
    return FContent->QueryValue(query);
}

void TPager::GoToPage(int index) {
    TXmlDoc* page = PageNode(index);
    if (!page) {
        return;
    }
    RecordEvent(PagerGoEvent(index));
    ++FLoading;
    FCurrent = index;
    FContent->SetValue(page->Peek("Comp").Text());
    const TXmlDoc& side = page->Peek("SideText");
    FSideText->SetValue(side.Text());
    const std::string& pos = side.PeekAttributeText("Pos");
    if (pos == "None" && FSidePos != TSideTextPos::None) {
        SetSideTextPos(TSideTextPos::None);
    } else if (pos == "Right" && FSidePos != TSideTextPos::Right) {
        SetSideTextPos(TSideTextPos::Right);
    } else if (pos == "Bottom" && FSidePos != TSideTextPos::Bottom) {
        SetSideTextPos(TSideTextPos::Bottom);
    }
    SetSideTextLen(std::max(0, side.PeekAttribute("Len").GetAsInteger()));
    FModified = false;
    UpdateCommands();
    FContent->UpdateReadOnly();
    FThumbs->SelectByTag(index);
    --FLoading;
}

/// The side text is written whenever the page is, and the content only when it has changed: so marks drawn on a
/// picture, which change only what is shown, never reach the document.
void TPager::StorePage() {
    TXmlDoc* page = PageNode(FCurrent);
    if (!page || !(FContent->Modified() || FModified)) {
        return;
    }
    if (FContent->Modified()) {
        TXmlDoc& comp = page->ChildNamed("Comp");
        comp.SetText(FContent->GetValue());
        comp.SetEncType("length");
    }
    TXmlDoc& side = page->ChildNamed("SideText");
    side.SetText(FSideText->GetValue());
    side.SetEncType("length");
    side.SetAttributeText("Len", std::to_string(GetSideTextLen()));
    side.SetAttributeText("Pos", FSidePos == TSideTextPos::Right    ? "Right"
                                 : FSidePos == TSideTextPos::Bottom ? "Bottom"
                                                                    : "None");
    page->DeleteChild("Thumb");
    RefreshThumbs();
}

void TPager::ExecuteCommand(TPagerCommand command) {
    if (!FContent) {
        return;
    }
    const TCursorKeeper cursor;
    switch (command) {
    case TPagerCommand::NewPage: NewPage(); break;
    case TPagerCommand::DeletePage: DeletePage(); break;
    case TPagerCommand::MovePageBack: MovePage(-1); break;
    case TPagerCommand::MovePageForward: MovePage(1); break;
    case TPagerCommand::PreviousPage: TurnPage(-1); break;
    case TPagerCommand::NextPage: TurnPage(1); break;
    case TPagerCommand::Rec: Record(); break;
    case TPagerCommand::Play: Play(); break;
    case TPagerCommand::Stop: Stop(); break;
    case TPagerCommand::Erase: Erase(); break;
    case TPagerCommand::Capture: FContent->Capture(); break;
    case TPagerCommand::InsertObj:
        if (FPalette) {
            FPalette->show();
            FPalette->raise();
        }
        break;
    case TPagerCommand::SwapTxtPos:
        FModified = true;
        SetSideTextPos(static_cast<TSideTextPos>((static_cast<int>(FSidePos) + 1) % 3));
        NotifyChange();
        break;
    case TPagerCommand::SwapThumbPos:
        SetThumbPos(static_cast<TThumbPos>((static_cast<int>(FThumbPos) + 1) % 4));
        NotifyChange();
        break;
    }
}

void TPager::NewPage() {
    if (PageCount() > 0) {
        StorePage();
    }
    Pages().InsertChild(FCurrent + 1, "Page");
    GoToPage(FCurrent + 1);
    RefreshThumbs();
    NotifyChange();
}

void TPager::DeletePage() {
    TXmlDoc* page = PageNode(FCurrent);
    if (!page ||
        ShowMessageBox(GetText("Confirm.DeletePage"), TMessageKind::YesNo, {.Owner = this}) != TMessageButton::Yes) {
        return;
    }
    Pages().DeleteNode(page);
    RefreshThumbs();
    if (PageCount() == 0) {
        FCurrent = -1;
        NewPage();
        return;
    }
    GoToPage(std::min(FCurrent, PageCount() - 1));
    NotifyChange();
}

void TPager::MovePage(int delta) {
    TXmlDoc* page = PageNode(FCurrent);
    TXmlDoc* other = PageNode(FCurrent + delta);
    if (!page || !other) {
        return;
    }
    StorePage();
    Pages().ExchangeChildren(*page, *other);
    GoToPage(FCurrent + delta);
    RefreshThumbs();
    NotifyChange();
}

void TPager::TurnPage(int delta) {
    if (!PageNode(FCurrent + delta)) {
        return;
    }
    StorePage();
    GoToPage(FCurrent + delta);
}

void TPager::UpdateCommands() {
    const int n = PageCount();
    const bool ro = FReadOnly, p = FPresentation.has_value(), pl = IsPlaying(), rc = IsRecording();
    const bool pic = FKind == "PICTAV";
    if (FPresentationBar != (ro && p)) {
        SetPresentationBar(ro && p);
    }
    const auto show = [this](TPagerCommand command, bool visible) {
        FCommands[static_cast<std::size_t>(command)]->setVisible(visible);
    };
    const bool next = !(ro && p) && FCurrent < n - 1 && !pl;
    const bool previous = !(ro && p) && FCurrent > 0 && !pl;
    const bool editing = !ro && !pl && !rc;
    FBar->setVisible(p || !ro || n > 1);
    show(TPagerCommand::NextPage, next);
    show(TPagerCommand::PreviousPage, previous);
    show(TPagerCommand::MovePageBack, previous && editing);
    show(TPagerCommand::MovePageForward, next && editing);
    show(TPagerCommand::NewPage, editing);
    show(TPagerCommand::DeletePage, editing);
    show(TPagerCommand::Rec, !ro && !p && !rc);
    show(TPagerCommand::Play, p && !rc && !pl);
    show(TPagerCommand::Stop, rc || pl);
    show(TPagerCommand::Erase, p && editing);
    show(TPagerCommand::Capture, pic && editing);
    show(TPagerCommand::SwapTxtPos, pic && editing);
    show(TPagerCommand::SwapThumbPos, pic && editing);
    show(TPagerCommand::InsertObj, rc && pic && !ro);
    FCover->setVisible(!pic && !FPresentationBar);
    FPageLabel->setText(QString("%1/%2").arg(FCurrent + 1).arg(n));
    FPageLabel->adjustSize();
    if (FPresentationBar) {
        for (QWidget* hidden : {static_cast<QWidget*>(FPageLabel), static_cast<QWidget*>(FNavBackground),
                                static_cast<QWidget*>(FPresBackground)}) {
            hidden->hide();
        }
        for (std::size_t i = 0; i < FCommands.size(); ++i) {
            if (i != static_cast<std::size_t>(TPagerCommand::Play) &&
                i != static_cast<std::size_t>(TPagerCommand::Stop)) {
                FCommands[i]->hide();
            }
        }
    }
    LayOut();
}

/// A read-only pager with a presentation shows a player's bar: Play and Stop at the left, over their disabled
/// pictures. It shows the whole bar again when it becomes writable or its presentation goes, also by a new value.
void TPager::SetPresentationBar(bool on) {
    FPresentationBar = on;
    FPlayDisabled->setVisible(on);
    FStopDisabled->setVisible(on);
    FPlayDisabled->lower();
    FStopDisabled->lower();
    FPageLabel->setVisible(!on);
    FNavBackground->setVisible(!on);
    FPresBackground->setVisible(!on);
    FNavBackground->lower();
    FPresBackground->lower();
    FCommands[static_cast<std::size_t>(TPagerCommand::Play)]->move(on ? 3 : 184, 4);
    FCommands[static_cast<std::size_t>(TPagerCommand::Stop)]->move(on ? 22 : 205, 4);
}

void TPager::SetReadOnly(bool readOnly) {
    FReadOnly = readOnly;
    UpdateCommands();
    if (FContent) {
        FContent->UpdateReadOnly();
    }
    FSideText->SetReadOnly(readOnly);
}
