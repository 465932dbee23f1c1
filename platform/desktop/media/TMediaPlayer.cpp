#include "platform/desktop/media/TMediaPlayer.h"

#include <utility>

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QPainter>
#include <QPointer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWidget>

namespace {

/// Draws the last frame over its whole area. The frames come as pictures, so nothing here needs a graphics driver.
class TVideoView final : public QWidget {
public:
    explicit TVideoView(QWidget* parent) : QWidget(parent) {
        setObjectName("Video");
        setAttribute(Qt::WA_TransparentForMouseEvents);  // the owner's surface takes the clicks
    }

    void Show(QImage frame) {
        FFrame = std::move(frame);
        update();
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        if (!FFrame.isNull()) {
            QPainter painter(this);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(rect(), FFrame);
        }
    }

private:
    QImage FFrame;
};

}  // namespace

class TMediaPlayer::TPrivate : public QObject {
public:
    TPrivate(TMediaPlayer& owner, QWidget* viewParent) : FOwner(owner), FView(new TVideoView(viewParent)) {
        connect(&FSink, &QVideoSink::videoFrameChanged, this, &TPrivate::FrameArrived);
    }

    ~TPrivate() override {
        disconnect();
        Close();
        delete FView.data();
    }

    /// Each file gets a player of its own: one that has failed to open a file may fail on the next as well.
    void Open(const std::string& fileName) {
        Close();
        FPlayer = std::make_unique<QMediaPlayer>();
        FPlayer->setAudioOutput(&FAudio);
        FPlayer->setVideoSink(&FSink);
        // Queued, so that the owner hears of the outcome from the event loop, and of the present state alone.
        connect(FPlayer.get(), &QMediaPlayer::mediaStatusChanged, this, &TPrivate::StatusChanged, Qt::QueuedConnection);
        connect(FPlayer.get(), &QMediaPlayer::errorOccurred, this, &TPrivate::StatusChanged, Qt::QueuedConnection);
        FPlayer->setSource(QUrl::fromLocalFile(QFileInfo(QString::fromStdString(fileName)).absoluteFilePath()));
    }

    void Close() {
        FReported = false;
        FProbing = false;
        FAudio.setMuted(false);
        FOpened = false;
        FNaturalSize = {};
        if (FPlayer) {
            Detach();
            FPlayer.reset();
        }
        if (FView) {
            FView->Show({});
        }
    }

    void Detach() {
        FPlayer->disconnect(this);
        FPlayer->stop();
        FPlayer->setVideoSink(nullptr);
        FPlayer->setAudioOutput(nullptr);
    }

    void StatusChanged() {
        if (FReported || !FPlayer) {
            return;
        }
        if (FPlayer->error() != QMediaPlayer::NoError || FPlayer->mediaStatus() == QMediaPlayer::InvalidMedia) {
            Report(false);
        } else if (FProbing && FPlayer->mediaStatus() == QMediaPlayer::EndOfMedia) {
            EndProbe();  // a picture that never came
        } else if (FPlayer->mediaStatus() != QMediaPlayer::LoadedMedia || FProbing) {
            return;
        } else if (!FPlayer->hasVideo()) {
            Report(true);
        } else {
            // The first frame is shown, as a still, and some containers tell the size of their picture only with it.
            FNaturalSize = FPlayer->metaData().value(QMediaMetaData::Resolution).toSize();
            FProbing = true;
            FAudio.setMuted(true);
            FPlayer->play();
        }
    }

    /// An empty frame only ends a stretch of frames, as a seek does: the picture stays until the next.
    void FrameArrived(const QVideoFrame& frame) {
        if (!frame.isValid()) {
            return;
        }
        if (FView) {
            FView->Show(frame.toImage());
        }
        if (FProbing && FPlayer) {
            if (FNaturalSize.isEmpty()) {
                FNaturalSize = frame.size();
            }
            EndProbe();
        }
    }

    void EndProbe() {
        FProbing = false;
        FPlayer->stop();
        FAudio.setMuted(false);
        Report(true);
    }

    void Report(bool opened) {
        FReported = true;
        FOpened = opened;
        if (!opened) {
            Detach();
            FPlayer.release()->deleteLater();  // it is still reporting
        }
        if (FOwner.OnOpened) {
            FOwner.OnOpened(opened);
        }
    }

    TMediaPlayer& FOwner;
    std::unique_ptr<QMediaPlayer> FPlayer;
    QAudioOutput FAudio;
    QVideoSink FSink;
    QPointer<TVideoView> FView;  ///< its parent may end first
    QSize FNaturalSize;
    bool FReported = false;
    bool FProbing = false;
    bool FOpened = false;
};

TMediaPlayer::TMediaPlayer(QWidget* viewParent) : FPrivate(std::make_unique<TPrivate>(*this, viewParent)) {}

TMediaPlayer::~TMediaPlayer() = default;

void TMediaPlayer::Open(const std::string& fileName) {
    Close();
    FFileName = fileName;
    FPrivate->Open(fileName);
}

void TMediaPlayer::Close() {
    FFileName.clear();
    FPrivate->Close();
}

bool TMediaPlayer::IsOpen() const {
    return FPrivate->FOpened;
}

TPlayerMode TMediaPlayer::Mode() const {
    if (!IsOpen()) {
        return TPlayerMode::NotReady;
    }
    switch (FPrivate->FPlayer->playbackState()) {
    case QMediaPlayer::PlayingState: return TPlayerMode::Playing;
    case QMediaPlayer::PausedState: return TPlayerMode::Paused;
    case QMediaPlayer::StoppedState: break;
    }
    return TPlayerMode::Stopped;
}

void TMediaPlayer::Play() {
    if (IsOpen()) {
        FPrivate->FPlayer->play();
    }
}

void TMediaPlayer::Pause() {
    if (IsOpen()) {
        FPrivate->FPlayer->pause();
    }
}

void TMediaPlayer::Stop() {
    if (IsOpen()) {
        FPrivate->FPlayer->stop();
    }
}

void TMediaPlayer::Seek(std::int64_t position) {
    if (IsOpen()) {
        FPrivate->FPlayer->setPosition(position);
    }
}

std::int64_t TMediaPlayer::Position() const {
    return IsOpen() ? FPrivate->FPlayer->position() : 0;
}

std::int64_t TMediaPlayer::Length() const {
    return IsOpen() ? FPrivate->FPlayer->duration() : 0;
}

QSize TMediaPlayer::NaturalSize() const {
    return IsOpen() ? FPrivate->FNaturalSize : QSize();
}

QWidget& TMediaPlayer::View() const {
    return *FPrivate->FView;
}
