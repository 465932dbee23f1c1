#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QSize>

class QWidget;

/// What a player is doing, in the order of the old player's modes.
enum class TPlayerMode { NotReady = 0, Stopped = 1, Playing = 2, Recording = 3, Seeking = 4, Paused = 5, Open = 6 };

/// Plays one media file, video or sound, through the desktop's media framework. Its picture is drawn in a view that the
/// owner places: the view takes whatever size it is given, and shows nothing for a file without a picture.
///
/// Opening is not instant: `OnOpened` tells how it ended, from the event loop and never from within `Open`.
class TMediaPlayer {
public:
    /// The view becomes a child of the parent.
    explicit TMediaPlayer(QWidget* viewParent);
    ~TMediaPlayer();

    /// Ends what was open, and starts opening the file.
    void Open(const std::string& fileName);
    void Close();

    /// The file given to `Open`; empty after `Close`.
    const std::string& FileName() const { return FFileName; }

    /// True once it has opened, and until it closes.
    bool IsOpen() const;
    TPlayerMode Mode() const;

    void Play();
    void Pause();

    /// Stops, and goes back to the start.
    void Stop();

    // Milliseconds from the start.
    void Seek(std::int64_t position);
    std::int64_t Position() const;
    std::int64_t Length() const;

    /// The size of the picture; empty for sound alone.
    QSize NaturalSize() const;

    QWidget& View() const;

    /// Gets true once the file has opened, or false when it cannot be played. It may destroy the player.
    std::function<void(bool opened)> OnOpened;

private:
    class TPrivate;

    std::string FFileName;
    std::unique_ptr<TPrivate> FPrivate;
};
