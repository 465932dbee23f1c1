#include "components/UnitVoice/TVoice.h"

#include <QPainter>

#include "components/UnitAcm/TAcmPlayer.h"
#include "components/UnitAcm/TAcmRecorder.h"
#include "components/UnitComponent/ComponentTexts.h"
#include "components/UnitComponent/TCommandButton.h"
#include "core/UnitEncode/Encodings.h"
#include "core/UnitResourceCenter/TResourceCenter.h"
#include "platform/desktop/audio/EAudioError.h"
#include "platform/system/Prompts.h"
#include "superform/TElementTypes.h"
#include "superform/TFormElement.h"
#include "superform/UnitFormViewer/TFormViewer.h"

using namespace std::chrono_literals;

namespace {

constexpr const char* Table = "SuperFormVoice";
constexpr std::array<const char*, 4> Commands{"Rec", "Play", "Stop", "Erase"};

class TVoiceElement final : public TComponentElementOf<TVoice> {
public:
    explicit TVoiceElement(TFormViewer& viewer) : TComponentElementOf(viewer, {90, 25}) {}
};

}  // namespace

TVoice::TVoice(QWidget* parent)
    : QFrame(parent),
      FBackground(ResourceCenter().CreateBitmap("SuperFormVoiceBackground")),
      FVoiceStop("VoiceStop", [this] { ExecuteCommand(TCommand::Stop); }, {.Delay = 100ms}) {
    setGeometry(-90, 0, 90, 25);  // out of sight until the viewer places it
    for (std::size_t i = 0; i < Commands.size(); ++i) {
        auto* button = new TCommandButton(this, Table, Commands[i]);
        button->setGeometry(4 + 21 * static_cast<int>(i), 4, 17, 17);
        button->OnCommand = [this, i] { ExecuteCommand(static_cast<TCommand>(i)); };
        FButtons[i] = button;
    }
    SetLanguage(0);
    UpdateButtons();
}

TVoice::~TVoice() = default;

void TVoice::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(0xB2, 0xC2, 0xD2));
    painter.drawRect(QRectF(0.5, 0.5, 89, 24));
    if (!FBackground.isNull()) {
        painter.drawImage(QRectF(3, 3, 83, 21), FBackground);
    }
}

void TVoice::SetLanguage(int language) {
    FLanguage = language;
    const TResourceStringTable texts = ComponentTexts(Table, language);
    for (std::size_t i = 0; i < Commands.size(); ++i) {
        FButtons[i]->SetHint(texts.Get(std::string("Hint.") + Commands[i]));
    }
}

void TVoice::SetReadOnly(bool readOnly) {
    FReadOnly = readOnly;
    UpdateButtons();
}

void TVoice::SetValue(std::string text) {
    FVoiceStop.Stop();
    FRecorder.reset();
    FPlayer.reset();
    FState = TState::Idle;
    FStream = TryDecodeText(text, TEncoding::Detect);
    FValue = std::move(text);
    FModified = false;
    UpdateButtons();
}

std::string TVoice::GetValue() const {
    if (!FModified) {
        return FValue;
    }
    return FStream ? EncodeString(*FStream, TEncoding::Detect) : std::string();
}

void TVoice::ExecuteCommand(TCommand command) {
    switch (command) {
    case TCommand::Rec: Record(); break;
    case TCommand::Play: Play(); break;
    case TCommand::Stop: Stop(); break;
    case TCommand::Erase: Erase(); break;
    }
    UpdateButtons();
}

/// Without a microphone the element stays as it was, and says why.
void TVoice::Record() {
    FRecorder.reset();
    auto recorder = std::make_unique<TAcmRecorder>();
    try {
        recorder->Start(true);
    } catch (const EAudioError& error) {
        const std::string cannot = ComponentTexts(Table, FLanguage).Get("CannotRecord");
        ShowMessageBox((cannot.empty() ? std::string() : cannot + "\n") + error.what(), TMessageKind::Warning,
                       {.Owner = this});
        return;
    }
    FRecorder = std::move(recorder);
    FState = TState::Recording;
}

void TVoice::Play() {
    if (!FStream) {
        return;
    }
    FPlayer.reset();
    FPlayer = std::make_unique<TAcmPlayer>();
    FPlayer->OnEvent = [this](TAcmPlayer& /*sender*/, const std::string& content) {
        if (content == "stop") {
            FVoiceStop.Start();
        }
    };
    FPlayer->Play(*FStream);
    FState = TState::Playing;
}

void TVoice::Stop() {
    FVoiceStop.Stop();
    FPlayer.reset();
    if (FState == TState::Recording && FRecorder) {
        FRecorder->AddEvent("stop");
        FStream = FRecorder->Stream();
        FRecorder.reset();
        FState = TState::Idle;
        FireChange();
    }
    FState = TState::Idle;
}

void TVoice::Erase() {
    FVoiceStop.Stop();
    FRecorder.reset();
    FPlayer.reset();
    FStream.reset();
    FState = TState::Idle;
    FireChange();
}

void TVoice::FireChange() {
    FModified = true;
    if (OnChange) {
        OnChange();
    }
}

void TVoice::UpdateButtons() {
    const bool idle = FState == TState::Idle;
    FButtons[0]->setVisible(idle && !FReadOnly);
    FButtons[1]->setVisible(idle && FStream.has_value());
    FButtons[2]->setVisible(!idle && (FRecorder || FPlayer));
    FButtons[3]->setVisible(idle && !FReadOnly && FStream.has_value());
}

void RegisterVoiceElement(TElementTypes& types) {
    types.Register<TVoiceElement>("Voice");
}
