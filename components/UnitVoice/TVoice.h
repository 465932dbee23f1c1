#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QFrame>
#include <QImage>

#include "core/UnitTaskCenter/TTask.h"

class TAcmPlayer;
class TAcmRecorder;
class TCommandButton;
class TElementTypes;

/// A small recorder of four commands, whose value is an "acm1" stream that ends in the event "stop".
class TVoice : public QFrame {
public:
    enum class TState { Recording = 0, Playing = 1, Idle = 2 };
    enum class TCommand { Rec = 0, Play = 1, Stop = 2, Erase = 3 };

    explicit TVoice(QWidget* parent = nullptr);
    ~TVoice() override;

    /// Fires when a recording ends or is erased.
    std::function<void()> OnChange;

    /// Ends a recording or playing under way, and keeps the text, which `GetValue` gives back as it was until the
    /// recording changes. A text that does not decode is no recording.
    void SetValue(std::string text);
    std::string GetValue() const;

    void SetReadOnly(bool readOnly);
    void SetLanguage(int language);
    int Language() const { return FLanguage; }

    void ExecuteCommand(TCommand command);
    TState State() const { return FState; }
    bool HasRecording() const { return FStream.has_value(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Record();
    void Play();
    void Stop();
    void Erase();
    void UpdateButtons();
    void FireChange();

    std::array<TCommandButton*, 4> FButtons{};
    QImage FBackground;
    TState FState = TState::Idle;
    bool FReadOnly = false;
    bool FModified = false;
    std::string FValue;
    std::optional<std::string> FStream;
    std::unique_ptr<TAcmRecorder> FRecorder;
    std::unique_ptr<TAcmPlayer> FPlayer;
    int FLanguage = 0;
    TTask FVoiceStop;
};

/// The element "Voice".
void RegisterVoiceElement(TElementTypes& types);
