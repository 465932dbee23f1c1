#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QFrame>
#include <QImage>

#include "core/UnitResourceCenter/TResourceStringTable.h"
#include "core/UnitTaskCenter/TTask.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "superform/TValueQuery.h"

class QLabel;
class QSplitter;
class TAcmPlayer;
class TAcmRecorder;
class TCommandButton;
class TFrmObjProp;
class TPagerComponent;
class TRichTextBox;
class TThumbList;

/// The commands of the pager's bar, by number.
enum class TPagerCommand {
    NewPage = 0,
    DeletePage = 1,
    MovePageBack = 2,
    MovePageForward = 3,
    PreviousPage = 4,
    NextPage = 5,
    Rec = 6,
    Play = 7,
    Stop = 8,
    Erase = 9,
    Capture = 10,
    InsertObj = 11,
    SwapTxtPos = 12,
    SwapThumbPos = 13,
};

enum class TSideTextPos { None = 0, Right = 1, Bottom = 2 };
enum class TThumbPos { None = 0, Left = 1, Top = 2, Client = 3 };

/// A box of pages that all hold content of one kind, each with a side text beside it, a strip of thumbnails, and a
/// presentation: a recorded voice with the page turns of its moments. Its value is the page document as text
/// (docs/formats.md).
class TPager : public QFrame {
public:
    explicit TPager(QWidget* owner);
    ~TPager() override;

    /// Fires on every change that the form must learn of.
    std::function<void()> OnChange;

    /// The page kind, once: "MEMO", "SUPERRTF" or "PICTAV". Starts with one empty page. Another name is ignored.
    void SetComponentKind(const std::string& name);
    const std::string& ComponentKind() const { return FKind; }

    void SetValue(const std::string& text);
    std::string GetValue();

    void SetLanguage(int language);
    int Language() const { return FLanguage; }
    void SetReadOnly(bool readOnly);
    bool ReadOnly() const { return FReadOnly; }
    void SetAutoPlay(bool autoPlay) { FAutoPlay = autoPlay; }

    TValueAnswer QueryValue(const TValueQuery& query);
    void ExecuteCommand(TPagerCommand command);

    /// A text of the table "SuperFormPager" in the pager's language; empty when it has none.
    std::string GetText(std::string_view key) const;

    int PageCount() const;
    int CurrentPage() const { return FCurrent; }
    bool IsRecording() const { return FRecorder != nullptr; }
    bool IsPlaying() const { return FPlayer != nullptr; }
    bool HasPresentation() const { return FPresentation.has_value(); }
    const std::optional<std::string>& Presentation() const { return FPresentation; }
    const TXmlDoc* Document() const { return FDocument.get(); }
    TPagerComponent* Content() const { return FContent.get(); }
    TRichTextBox& SideText() const { return *FSideText; }
    TThumbList& Thumbs() const { return *FThumbs; }

    void GoToPage(int index);
    void StorePage();

    TSideTextPos SideTextPos() const { return FSidePos; }
    void SetSideTextPos(TSideTextPos pos);
    void SetSideTextLen(int size);
    int GetSideTextLen() const;
    TThumbPos ThumbPos() const { return FThumbPos; }
    void SetThumbPos(TThumbPos pos);
    void RefreshThumbs();

    /// The page content is shown read-only: the pager is, or it records or plays.
    bool ContentLocked() const { return FReadOnly || IsRecording() || IsPlaying(); }

    /// Writes an event into the recording under way.
    void RecordEvent(const std::string& text);

    /// A mark that the user drew on the picture while recording: it is recorded and drawn, but never stored.
    void RecordDrawObject(const QRect& rect);

    /// The drawing palette, while a picture pager records.
    TFrmObjProp* Palette() const { return FPalette.get(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildCommandBar();
    void UpdateCommands();
    void SetPresentationBar(bool on);
    void LayOut();
    void NotifyChange();
    void SideTextChanged();

    void NewPage();
    void DeletePage();
    void MovePage(int delta);
    void TurnPage(int delta);
    void Record();
    void Play();
    void Stop();
    void Erase();
    void PlayEvent(const std::string& content);
    void Reload();
    void DrawObject(const TXmlDoc& object);
    void StartDrawing();
    void EndDrawing();

    TXmlDoc& Pages();
    TXmlDoc* PageNode(int index);

    std::unique_ptr<TXmlDoc> FDocument;
    std::string FKind;
    int FCurrent = 0;
    int FLoading = 0;
    int FLanguage = 1;
    TResourceStringTable FTexts;
    bool FAutoPlay = false;
    bool FReadOnly = false;
    bool FModified = false;
    bool FPresentationBar = false;
    std::unique_ptr<TPagerComponent> FContent;
    std::unique_ptr<TAcmRecorder> FRecorder;
    std::unique_ptr<TAcmPlayer> FPlayer;
    std::optional<std::string> FPresentation;
    std::unique_ptr<TFrmObjProp> FPalette;

    QFrame* FBar = nullptr;
    std::array<TCommandButton*, 14> FCommands{};
    QLabel* FPlayDisabled = nullptr;
    QLabel* FStopDisabled = nullptr;
    QFrame* FCover = nullptr;
    QLabel* FPageLabel = nullptr;
    QLabel* FNavBackground = nullptr;
    QLabel* FPresBackground = nullptr;
    QFrame* FContentPanel = nullptr;
    QSplitter* FSplitter = nullptr;
    TRichTextBox* FSideText = nullptr;
    TThumbList* FThumbs = nullptr;
    TSideTextPos FSidePos = TSideTextPos::None;
    int FSideRequest = 0;  ///< the size asked for; 0 the default
    TThumbPos FThumbPos = TThumbPos::None;
    /// The thumbnails of the strip, read, by their text: each rebuild reads only those that are new.
    std::map<std::string, std::optional<QImage>, std::less<>> FThumbBitmaps;

    TTask FGoTask;
    TTask FStopTask;
};
