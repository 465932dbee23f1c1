#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QFrame>

#include "core/UnitResourceCenter/TResourceStringTable.h"
#include "core/UnitTaskCenter/TTask.h"
#include "platform/desktop/media/TMediaPlayer.h"

class QLabel;
class QSlider;
class TAsyncProp;
class TCommandButton;
class TConnectionMeter;
class TElementTypes;
enum class TAsyncPropEvent;

/// The media box of a form: plays a video or a sound, with commands, a position bar and a window of its own for a
/// larger picture. Its value carries the whole file (see MediaValue.h). A file that comes with a value, a recording or
/// a download is a temporary file of the box, which deletes it when it lets it go; a file that the user chose stays.
class TMMedia : public QFrame {
public:
    explicit TMMedia(QWidget* parent = nullptr);
    ~TMMedia() override;

    /// The value that was set, as it was, until the user erases or replaces the media; else the open file's value, and
    /// empty without one. So a value that the player cannot play, or has not opened yet, is never lost. A playing
    /// player stops, and goes back to the start.
    std::string GetValue();

    /// The file opens at the box's next tick. A value that does not decode leaves the box empty.
    void SetValue(const std::string& text);

    /// 1 "pt", 2 "eg", 3 "sp"; any other number stands for the program's language.
    void SetLanguage(int language);

    /// Plays once when the next file has opened.
    void SetAutoPlay(bool autoPlay) { FAutoPlay = autoPlay; }

    /// "TYPE,EXTENSION,ADDRESS": fetches the file, showing the download's progress meanwhile.
    void SetRemoteSource(const std::string& text);

    /// A double click on the picture opens a file chosen by the user, unless the box is read-only.
    void SetAllowRuntime(bool allow) { FAllowRuntime = allow; }

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly);

    /// After the user erased the media, or opened or recorded a file.
    std::function<void()> OnChange;

    /// The open file; empty without one.
    const std::string& FileName() const { return FFileName; }
    TMediaPlayer& Player() { return FPlayer; }
    bool IsZoomed() const;

    // The commands, as the buttons run them.
    void Play();
    void Pause();
    void Stop();
    void OpenWithDialog();
    void Erase();
    /// Records a voice clip in a dialog and shows it. When the recording fails, the box keeps what it had.
    void RecordClip();
    void RequestZoom() { FZoomRequest = true; }

private:
    class TSurface;
    class TZoomWindow;

    void BuildControls();
    void AddCommand(const char* name, int left, void (TMMedia::*command)());
    void OpenFile(const std::string& fileName, bool reportChange);
    void FileOpened(bool opened);
    void Drop();
    void Tick();
    void UpdateButtons(TPlayerMode mode);
    void LayoutDisplay();
    void ToggleZoom();
    void TrackMoved(int position);
    void RemoteSourceProgress(TAsyncPropEvent event);
    void ShowMeter();
    void HideMeter();
    void ShowStatus(const std::string& text);
    void Changed();

    TSurface* FDisplay;
    TSurface* FBottom;
    QFrame* FControls;
    QSlider* FTrack;
    QLabel* FStatus;
    QLabel* FMeterLabel = nullptr;
    TConnectionMeter* FMeter = nullptr;
    std::map<std::string, TCommandButton*, std::less<>> FCommands;
    std::unique_ptr<TZoomWindow> FZoom;
    TMediaPlayer FPlayer;
    std::unique_ptr<TAsyncProp> FRemote;
    TResourceStringTable FTexts;
    TTask FTask;

    std::string FValue;  ///< as it was set
    std::string FFileName;
    std::string FPendingFile;
    bool FOwned = false;
    bool FReportChange = false;  ///< when the file that is opening has opened, or has failed to
    bool FHadFile = false;       ///< when it began to open
    QSize FNaturalSize;
    std::optional<TPlayerMode> FLastMode;
    bool FReadOnly = false;
    bool FAllowRuntime = false;
    bool FAutoPlay = false;
    bool FZoomRequest = false;
    bool FUpdatingTrack = false;
    int FLanguage = 0;
};

/// The elements "AVI", "MP3" and "MMedia".
void RegisterMMediaElements(TElementTypes& types);
