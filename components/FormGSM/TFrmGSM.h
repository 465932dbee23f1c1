#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <QDialog>

#include "core/UnitTaskCenter/TTask.h"
#include "platform/desktop/audio/GsmCodec.h"

class QLabel;
class QPushButton;
class TAtomicFile;
class TAudioInput;

/// A step of the recording that failed, with the name of its error: "WaveInOpen failed : MMSYSERR_NODRIVER".
class EGSMException : public std::runtime_error {
public:
    EGSMException(std::string_view step, std::string_view error);
};

/// The small dialog "Recording...", which records the microphone into a GSM 6.10 wave file from the moment that it is
/// made until it is closed, when the file is written.
///
/// A failed step ends the recording as closing does, so the file keeps what was recorded up to then; its error is
/// shown, the steps after it are left out, and the dialog stays, no longer recording, until the user presses Stop.
/// Only a failure to write the file, or one before the recording began, leaves the old one.
class TFrmGSM : public QDialog {
public:
    TFrmGSM(QWidget* owner, std::string fileName);
    ~TFrmGSM() override;

    /// The file has been written, after a failure too.
    bool Succeeded() const { return FWritten; }
    /// A step has failed, and the dialog has said so.
    bool Failed() const { return FFailed; }

    /// What `TimeLbl` shows for a position of that many GSM bytes: "1m1.5s".
    static std::string TimeText(std::uint64_t bytes);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum class TState { Prepared, Recording, Ended };

    void PrepareToRecord();
    void StartRecording();
    void StopRecording();
    std::optional<std::string> EndRecording();
    void FinaliseFileWrite();
    void BufferFull(std::string_view pcm);
    void ShowPosition();
    void SetButtons(bool prepare, bool start, bool finish);
    void Fail(const EGSMException& error);
    void ShowFailures();

    /// Runs a step; its failure becomes an EGSMException.
    template <class TStep>
    void CheckOK(std::string_view step, TStep&& run);

    QLabel* TimeLbl;
    QLabel* BytesLbl;
    QWidget* IndicateShp;
    QPushButton* cmdStop;
    QPushButton* PrepareRecBtn;
    QPushButton* StartRecBtn;
    QPushButton* FinishRecBtn;

    std::string FFileName;
    std::unique_ptr<TAudioInput> FInput;
    std::unique_ptr<TAtomicFile> FFile;
    TGsmEncoder FEncoder;
    std::vector<std::int16_t> FSamples;  ///< fewer than a block, waiting for the rest
    std::string FData;
    TState FState = TState::Prepared;
    bool FWritten = false;
    bool FFailed = false;
    bool FLit = false;
    std::vector<std::string> FFailures;  ///< to be shown once the dialog is on screen
    TTask FTask;
};

/// Records into the file, which an empty name makes "TempFile.wav" in the temporary folder; the name is handed back.
/// True when the file has been written, also with what was recorded before a failure.
bool RecordGSMFile(QWidget* owner, std::string& fileName);
