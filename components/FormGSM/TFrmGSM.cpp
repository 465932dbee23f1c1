#include "components/FormGSM/TFrmGSM.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <utility>

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "components/FormGSM/GsmWaveFile.h"
#include "platform/desktop/audio/EAudioError.h"
#include "platform/desktop/audio/TAudioInput.h"
#include "platform/system/Folders.h"
#include "platform/system/Prompts.h"
#include "platform/system/TAtomicFile.h"
#include "widgets/TModal.h"

using namespace std::chrono_literals;

namespace {

/// A device buffer: ten blocks, 0.29 s.
constexpr std::size_t BufferSamples = 10 * GsmBlockSamples;

/// A step on a file that has failed, with the system's error.
class EFileStepError : public std::runtime_error {
public:
    explicit EFileStepError(std::error_code error) : std::runtime_error(error.message()), Error(error) {}
    std::error_code Error;
};

/// The circle that blinks while the recording runs.
class TIndicator final : public QWidget {
public:
    using QWidget::QWidget;
    bool Lit = false;

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setBrush(Lit ? QColor(Qt::red) : palette().color(QPalette::Button));
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption, QRect place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    return button;
}

QLabel* NewLabel(QWidget* parent, const char* name, const char* text, int top) {
    // Wider than the dialog's own design, so that neither a long recording's figures nor a large font are cut off.
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(22, top, 118, 15);
    return label;
}

void Check(const TFileResult& result) {
    if (!result) {
        throw EFileStepError(result.Error());
    }
}

/// The multimedia error that a failure of the sound server amounts to; the server's own reason where none fits.
std::string ErrorName(const EAudioError& error) {
    switch (error.Fault()) {
    case EAudioError::TFault::NoServer: return "MMSYSERR_NODRIVER";
    case EAudioError::TFault::NoDevice: return "MMSYSERR_BADDEVICEID";
    case EAudioError::TFault::Busy: return "MMSYSERR_ALLOCATED";
    case EAudioError::TFault::BadFormat: return "WAVERR_BADFORMAT";
    case EAudioError::TFault::Other: break;
    }
    return error.what();
}

/// The multimedia file error that a system error amounts to; none where none fits.
const char* FileErrorName(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR: return "MMIOERR_PATHNOTFOUND";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return "MMIOERR_ACCESSDENIED";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EIO: return "MMIOERR_CANNOTWRITE";
    case EMFILE:
    case ENFILE: return "MMIOERR_TOOMANYOPENFILES";
    case ENOMEM: return "MMIOERR_OUTOFMEMORY";
    case ETXTBSY:
    case EBUSY: return "MMIOERR_SHARINGVIOLATION";
    default: return nullptr;
    }
}

/// The system's own reason where the multimedia file errors have no name for it.
std::string ErrorName(std::error_code error) {
    const bool system = error.category() == std::generic_category() || error.category() == std::system_category();
    const char* name = system ? FileErrorName(error.value()) : nullptr;
    return name ? name : error.message();
}

}  // namespace

EGSMException::EGSMException(std::string_view step, std::string_view error)
    : std::runtime_error(std::string(step) + " failed : " + std::string(error)) {}

TFrmGSM::TFrmGSM(QWidget* owner, std::string fileName)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      TimeLbl(NewLabel(this, "TimeLbl", "0m0s", 10)),
      BytesLbl(NewLabel(this, "BytesLbl", "0", 25)),
      IndicateShp(new TIndicator(this)),
      cmdStop(NewButton(this, "cmdStop", "Stop", {144, 24, 75, 25})),
      PrepareRecBtn(NewButton(this, "PrepareRecBtn", "Prepare Recording", {0, 0, 0, 0})),
      StartRecBtn(NewButton(this, "StartRecBtn", "Start Recording", {0, 0, 0, 0})),
      FinishRecBtn(NewButton(this, "FinishRecBtn", "Finish Recording", {0, 0, 0, 0})),
      FFileName(std::move(fileName)),
      FTask("GSM", [this] { ShowPosition(); }, {.Delay = 500ms, .Loop = true}) {
    setObjectName("FrmGSM");
    setWindowTitle("Recording...");
    setFixedSize(223, 54);
    IndicateShp->setObjectName("IndicateShp");
    IndicateShp->setGeometry(9, 20, 10, 10);
    for (QPushButton* hidden : {PrepareRecBtn, StartRecBtn, FinishRecBtn}) {
        hidden->hide();
    }
    connect(cmdStop, &QPushButton::clicked, this, &QDialog::accept);
    PrepareToRecord();
    StartRecording();
}

TFrmGSM::~TFrmGSM() = default;

template <class TStep>
void TFrmGSM::CheckOK(std::string_view step, TStep&& run) {
    try {
        run();
    } catch (const EAudioError& error) {
        throw EGSMException(step, ErrorName(error));
    } catch (const EFileStepError& error) {
        throw EGSMException(step, ErrorName(error.Error));
    }
}

void TFrmGSM::PrepareToRecord() {
    if (FState != TState::Prepared) {
        return;
    }
    try {
        CheckOK("WaveInOpen",
                [this] { FInput = std::make_unique<TAudioInput>(GsmWaveSamplesPerSecond, 2 * BufferSamples); });
        FInput->OnBuffer = [this](std::string_view pcm) { BufferFull(pcm); };
    } catch (const EGSMException& error) {
        Fail(error);
        return;
    }
    TimeLbl->setText("0m0s");
    BytesLbl->setText("0");
    SetButtons(false, true, false);
}

void TFrmGSM::StartRecording() {
    if (FState != TState::Prepared) {
        return;
    }
    try {
        CheckOK("Create 'RIFF' chunk & 'WAVE' id", [this] {
            auto file = std::make_unique<TAtomicFile>(FFileName);
            Check(file->Result());
            FFile = std::move(file);
        });
        CheckOK("WaveInStart", [this] { FInput->Start(); });
    } catch (const EGSMException& error) {
        Fail(error);
        return;
    }
    FState = TState::Recording;
    FTask.Start();
    SetButtons(false, false, true);
}

void TFrmGSM::BufferFull(std::string_view pcm) {
    const std::vector<std::int16_t> samples = SamplesOf(pcm);
    FSamples.insert(FSamples.end(), samples.begin(), samples.end());
    const std::size_t whole = FSamples.size() / GsmBlockSamples * GsmBlockSamples;
    FData += FEncoder.Encode(std::span(FSamples).first(whole));
    FSamples.erase(FSamples.begin(), FSamples.begin() + static_cast<std::ptrdiff_t>(whole));
}

/// The device's position, in GSM bytes, and the time that they hold.
void TFrmGSM::ShowPosition() {
    try {
        CheckOK("WaveInGetPosition", [this] {
            if (const std::optional<EAudioError> failure = FInput->Failure()) {
                throw *failure;
            }
        });
    } catch (const EGSMException& error) {
        Fail(error);
        return;
    }
    const std::uint64_t bytes = FInput->BytesRecorded() / 2 / GsmBlockSamples * GsmBlockBytes;
    BytesLbl->setText(QString::asprintf("%llu bytes", static_cast<unsigned long long>(bytes)));
    TimeLbl->setText(QString::fromStdString(TimeText(bytes)));
    FLit = !FLit;
    static_cast<TIndicator*>(IndicateShp)->Lit = FLit;
    IndicateShp->update();
}

std::string TFrmGSM::TimeText(std::uint64_t bytes) {
    const double time = static_cast<double>(bytes) / GsmWaveBytesPerSecond;
    const auto whole = static_cast<long long>(std::trunc(time));
    char text[64];
    std::snprintf(text, sizeof text, "%lldm%3.1fs", whole / 60,
                  static_cast<double>(whole % 60) + (time - std::trunc(time)));
    return text;
}

// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks): Qt frees a queued call, out of the analyser's sight
/// A failure before the dialog came on screen is told once it is there, over it.
void TFrmGSM::showEvent(QShowEvent* event) {
    if (const QScreen* screen = this->screen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    QDialog::showEvent(event);
    if (!FFailures.empty()) {
        QMetaObject::invokeMethod(
            this, [this] { ShowFailures(); }, Qt::QueuedConnection);
    }
}
// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

void TFrmGSM::done(int result) {
    StopRecording();
    QDialog::done(result);
}

void TFrmGSM::StopRecording() {
    if (FState != TState::Recording) {
        return;
    }
    if (const std::optional<std::string> failure = EndRecording()) {
        FFailed = true;
        ShowMessageBox(*failure, TMessageKind::Warning, {.Owner = this});
    }
}

/// Hands the last buffers over, writes the file and closes the device. The first step that fails ends the ending
/// too: it is answered, and does not start another ending.
std::optional<std::string> TFrmGSM::EndRecording() {
    FState = TState::Ended;
    FTask.SetLoop(false);  // it may be the task that has found a failure
    FTask.Stop();
    std::optional<std::string> failure;
    try {
        if (FInput) {
            CheckOK("WaveInReset", [this] { FInput->Stop(); });
        }
        if (FFile) {
            FinaliseFileWrite();
        }
        CheckOK("WaveInClose", [this] { FInput.reset(); });
    } catch (const EGSMException& error) {
        failure = error.what();
    }
    FInput.reset();
    FFile.reset();
    static_cast<TIndicator*>(IndicateShp)->Lit = false;
    IndicateShp->update();
    SetButtons(true, false, false);
    return failure;
}

/// The whole file goes to the disk at the end, since its sizes stand in front of the data.
void TFrmGSM::FinaliseFileWrite() {
    CheckOK("Close", [this] {
        FFile->Write(GsmWaveFile(FData));
        Check(FFile->Commit());
    });
    FWritten = true;
}

void TFrmGSM::SetButtons(bool prepare, bool start, bool finish) {
    PrepareRecBtn->setEnabled(prepare);
    StartRecBtn->setEnabled(start);
    FinishRecBtn->setEnabled(finish);
}

/// The recording ends as Stop ends it, so the file keeps what was recorded before the failure, and the circle no longer
/// blinks; the dialog says what failed, once it is on screen, and stays until the user presses Stop.
void TFrmGSM::Fail(const EGSMException& error) {
    FFailed = true;
    FFailures.emplace_back(error.what());
    if (std::optional<std::string> ending = EndRecording()) {
        FFailures.push_back(std::move(*ending));
    }
    if (isVisible()) {
        ShowFailures();
    }
}

void TFrmGSM::ShowFailures() {
    for (const std::string& failure : std::exchange(FFailures, {})) {
        ShowMessageBox(failure, TMessageKind::Warning, {.Owner = this});
    }
}

bool RecordGSMFile(QWidget* owner, std::string& fileName) {
    if (fileName.empty()) {
        fileName = GetTempFolder() + "TempFile.wav";
    }
    const TModal<TFrmGSM> dialog(owner, fileName);
    dialog.ShowModal();
    const TFrmGSM* ended = dialog.operator->();
    return ended && ended->Succeeded();
}
