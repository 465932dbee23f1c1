#include <cmath>

#include <QSplitter>

#include "components/FormObjProp/TFrmObjProp.h"
#include "components/UnitAcm/TAcmPlayer.h"
#include "components/UnitAcm/TAcmRecorder.h"
#include "components/UnitPager/PagerValue.h"
#include "components/UnitPager/TPager.h"
#include "components/UnitPager/TPagerComponent.h"
#include "components/UnitPictavoBox/TPictavoBox.h"
#include "components/UnitRichTextBox/TRichTextBox.h"
#include "components/UnitThumb/TThumbList.h"
#include "core/UnitImageCenter/Pictures.h"
#include "core/UnitUtils/TNameValueList.h"
#include "platform/desktop/audio/EAudioError.h"
#include "platform/system/Prompts.h"

// Recording and playing a presentation, the side text and the strip of thumbnails.

void TPager::RecordEvent(const std::string& text) {
    if (FRecorder) {
        FRecorder->AddEvent(text);
    }
}

/// Without a microphone the pager stays as it was, and says why.
void TPager::Record() {
    FRecorder.reset();
    auto recorder = std::make_unique<TAcmRecorder>();
    try {
        recorder->Start(true);
    } catch (const EAudioError& error) {
        ShowMessageBox(error.what(), TMessageKind::Warning, {.Owner = this});
        UpdateCommands();
        return;
    }
    FRecorder = std::move(recorder);
    RecordEvent(PagerGoEvent(FCurrent));
    UpdateCommands();
    FContent->UpdateReadOnly();
    StartDrawing();
}

void TPager::StartDrawing() {
    TPictavoBox* box = FContent->PictureBox();
    if (!box) {
        return;
    }
    if (!FPalette) {
        FPalette = std::make_unique<TFrmObjProp>(this);
        FPalette->OnReload = [this] { Reload(); };
    }
    FPalette->SetLanguage(FLanguage);
    box->OnObjectDrawn = [this](const QRect& rect) { RecordDrawObject(rect); };
    box->SetMouseMode(static_cast<int>(TMouseMode::Drawing));
}

void TPager::EndDrawing() {
    if (TPictavoBox* box = FContent->PictureBox()) {
        box->OnObjectDrawn = nullptr;
        box->SetMouseMode(static_cast<int>(TMouseMode::Drawing));
    }
    FPalette.reset();
}

void TPager::RecordDrawObject(const QRect& rect) {
    const bool ellipse = FPalette && FPalette->Sample().Shape() == TShape::Ellipse;
    const int penWidth = FPalette ? FPalette->Sample().Pen().width() : 1;
    const int penColor = FPalette ? FPalette->SamplePenColorNumber() : 0;
    const std::string text = "<DrawObject><Object Type=\"" + std::string(ellipse ? "Ellipse" : "Rectangle") +
                             "\" Left=\"" + std::to_string(rect.left()) + "\" Top=\"" + std::to_string(rect.top()) +
                             "\" Width=\"" + std::to_string(rect.width()) + "\" Height=\"" +
                             std::to_string(rect.height()) + "\" PenWidth=\"" + std::to_string(penWidth) +
                             "\" PenColor=\"" + std::to_string(penColor) + "\"/></DrawObject>";
    RecordEvent(text);
    TXmlDoc event;
    if (event.TryLoadFromString(text)) {
        DrawObject(event.Peek("Object"));
    }
}

/// The page is stored first, so that the mark reaches only the screen.
void TPager::DrawObject(const TXmlDoc& object) {
    TPictavoBox* box = FContent->PictureBox();
    if (!box) {
        return;
    }
    StorePage();
    FContent->SetModified(false);
    box->DrawMarks(object);
}

void TPager::Play() {
    if (!FPresentation) {
        return;
    }
    FPlayer.reset();
    FPlayer = std::make_unique<TAcmPlayer>();
    FPlayer->OnEvent = [this](TAcmPlayer&, const std::string& content) { PlayEvent(content); };
    FPlayer->OnEnd = [this](TAcmPlayer&) { FStopTask.Start(); };  // a presentation broken off before its Stop
    FPlayer->Play(*FPresentation);
    if (!FPlayer->IsPlaying()) {
        FPlayer.reset();  // a damaged presentation has nothing to play, and would never stop
    }
    UpdateCommands();
    FContent->UpdateReadOnly();
}

/// The shown page is stored before it is shown again, so that what the user changed while recording or playing stays.
void TPager::Stop() {
    FStopTask.Stop();
    FPlayer.reset();
    if (FRecorder) {
        RecordEvent(PagerStopEvent);
        FPresentation = FRecorder->Stream();
        FRecorder.reset();
        EndDrawing();
        NotifyChange();
    }
    StorePage();
    GoToPage(FCurrent);
    UpdateCommands();
}

/// A recording or playing that it cuts short leaves its marks on the screen alone: the page is shown again, as by Stop.
void TPager::Erase() {
    FStopTask.Stop();
    const bool running = FRecorder || FPlayer;
    if (FRecorder) {
        EndDrawing();
    }
    FRecorder.reset();
    FPlayer.reset();
    FPresentation.reset();
    if (running) {
        StorePage();
        GoToPage(FCurrent);
    }
    UpdateCommands();
    FContent->UpdateReadOnly();
    NotifyChange();
}

void TPager::Reload() {
    RecordEvent(PagerReloadEvent);
    StorePage();
    GoToPage(FCurrent);
}

void TPager::PlayEvent(const std::string& content) {
    TXmlDoc event;
    if (!event.TryLoadFromString(content) && event.Name().empty()) {
        return;
    }
    const std::string& name = event.Name();
    if (name == "Go") {
        StorePage();
        GoToPage(event.PeekAttribute("Idx").GetAsInteger());
    } else if (name == "Reload") {
        StorePage();
        GoToPage(FCurrent);
    } else if (name == "DrawObject") {
        DrawObject(event.Peek("Object"));
    } else if (name == "Stop") {
        FStopTask.Start();
    }
}

namespace {

/// Rounded to the nearest, halves to even.
int Share(double fraction, int size) {
    return static_cast<int>(std::nearbyint(fraction * size));
}

}  // namespace

void TPager::SetSideTextPos(TSideTextPos pos) {
    FSidePos = pos;
    FSideText->hide();
    if (pos != TSideTextPos::None) {
        FSplitter->setOrientation(pos == TSideTextPos::Right ? Qt::Horizontal : Qt::Vertical);
        FSideText->show();
    }
    SetSideTextLen(0);
    if (pos != TSideTextPos::None && FSideText->isVisible()) {
        FSideText->setFocus();
    }
}

void TPager::SetSideTextLen(int size) {
    FSideRequest = size;
    if (FSidePos == TSideTextPos::None) {
        return;
    }
    const int length = GetSideTextLen();
    const int whole = FSidePos == TSideTextPos::Right ? FSplitter->width() : FSplitter->height();
    FSplitter->setSizes({std::max(0, whole - length - FSplitter->handleWidth()), length});
}

int TPager::GetSideTextLen() const {
    if (FSidePos == TSideTextPos::None) {
        return 0;
    }
    const QRect client = FContentPanel->contentsRect();
    const int whole = FSidePos == TSideTextPos::Right ? client.width() : client.height();
    const int asked = FSideRequest > 0 ? FSideRequest : Share(0.4, whole);
    return std::min(asked, Share(0.9, whole));
}

void TPager::SetThumbPos(TThumbPos pos) {
    FThumbPos = pos;
    FThumbs->hide();
    switch (pos) {
    case TThumbPos::None: break;
    case TThumbPos::Left:
    case TThumbPos::Client:
        // one cell across from left to right: a column of pictures
        FThumbs->SetLayout(TThumbLayout::Rows);
        FThumbs->setMinimumSize(0, 0);
        FThumbs->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (pos == TThumbPos::Left) {
            FThumbs->SetStripSize();
        }
        break;
    case TThumbPos::Top:
        FThumbs->SetLayout(TThumbLayout::Columns);
        FThumbs->SetStripSize();
        break;
    }
    LayOut();
    if (pos != TThumbPos::None) {
        FThumbs->show();
        FThumbs->raise();
        FThumbs->SelectByTag(FCurrent);
    }
}

/// A thumbnail is read in a copy of the process, whose cost grows with the pages that the pager holds: so the strip
/// reads only the thumbnails that it did not show before.
void TPager::RefreshThumbs() {
    if (!FDocument) {
        return;
    }
    std::map<std::string, std::optional<QImage>, std::less<>> bitmaps;
    const int n = PageCount();
    FThumbs->BeginUpdate();
    FThumbs->Clear();
    for (int i = 0; i < n; ++i) {
        TXmlDoc& page = Pages().Item(i);
        std::string thumb = page.Peek("Thumb").Text();
        const std::string& comp = page.Peek("Comp").Text();
        if (thumb.empty() && comp.starts_with("pctv:/") && comp.size() > 6) {
            const std::string image = TNameValueList::FromCommaText(std::string_view(comp).substr(6)).Value("Image");
            if (!image.empty()) {
                thumb = TThumbList::MakeThumbText(image);
                if (!thumb.empty()) {
                    TXmlDoc& node = page.ChildNamed("Thumb");
                    node.SetText(thumb);
                    node.SetEncType("length");
                }
            }
        }
        if (!thumb.empty()) {
            std::string hint = GetText("ThumbHint");
            for (const int number : {i + 1, n}) {
                const std::size_t at = hint.find("%d");
                if (at != std::string::npos) {
                    hint.replace(at, 2, std::to_string(number));
                }
            }
            auto [bitmap, added] = bitmaps.try_emplace(thumb);
            if (added) {
                const auto kept = FThumbBitmaps.find(thumb);
                bitmap->second = kept != FThumbBitmaps.end() ? kept->second : LoadBitmapFromText(thumb);
            }
            FThumbs->AddThumbBitmap(hint, bitmap->second, i);
        }
    }
    FThumbBitmaps = std::move(bitmaps);
    FThumbs->EndUpdate();
    FThumbs->SelectByTag(FCurrent);
}
