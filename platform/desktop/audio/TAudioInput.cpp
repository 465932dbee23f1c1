#include "platform/desktop/audio/TAudioInput.h"

#include <vector>

#include <QCoreApplication>
#include <QEvent>

#include "platform/desktop/audio/TPulseConnection.h"

/// Lives on the thread of the event loop that delivers the buffers.
class TAudioInput::TReceiver final : public QObject {
public:
    explicit TReceiver(std::function<void()> posted) : FPosted(std::move(posted)) {}

    bool event(QEvent* event) override {
        if (event->type() != QEvent::User) {
            return QObject::event(event);
        }
        FPosted();
        return true;
    }

private:
    std::function<void()> FPosted;
};

TAudioInput::TAudioInput(int samplesPerSecond, std::size_t bufferBytes)
    : FRate(samplesPerSecond),
      FBufferBytes(bufferBytes),
      FReceiver(std::make_unique<TReceiver>([this] { Deliver(false); })),
      FConnection(std::make_unique<TPulseConnection>()) {}

TAudioInput::~TAudioInput() {
    const TPulseConnection::TLock lock(*FConnection);
    FConnection->CloseStream(FStream);
}

void TAudioInput::Start() {
    // Fragments of a tenth of a second keep the buffers coming evenly.
    const auto fragment = static_cast<std::uint32_t>(FRate / 10 * 2);
    const pa_buffer_attr attributes{static_cast<std::uint32_t>(-1), 0, 0, 0, fragment};
    const TPulseConnection::TLock lock(*FConnection);
    FConnection->CloseStream(FStream);
    FRecorded = 0;
    FStream = FConnection->ConnectStream(TPulseConnection::Record, FRate, attributes);
    pa_stream_set_read_callback(FStream, Read, this);
}

void TAudioInput::Stop() {
    {
        const TPulseConnection::TLock lock(*FConnection);
        FConnection->CloseStream(FStream);
    }
    Deliver(true);
}

std::optional<EAudioError> TAudioInput::Failure() {
    const TPulseConnection::TLock lock(*FConnection);
    const bool running = pa_context_get_state(FConnection->Context()) == PA_CONTEXT_READY &&
                         (!FStream || pa_stream_get_state(FStream) == PA_STREAM_READY);
    return running ? std::nullopt : std::optional(FConnection->LastFailure());
}

/// On the sound server's thread.
void TAudioInput::Read(pa_stream* stream, std::size_t /*bytes*/, void* input) {
    auto& self = *static_cast<TAudioInput*>(input);
    const void* data = nullptr;
    std::size_t length = 0;
    bool post = false;
    while (pa_stream_readable_size(stream) > 0 && pa_stream_peek(stream, &data, &length) == 0 && length > 0) {
        {
            const std::lock_guard guard(self.FLock);
            if (data) {
                self.FPending.append(static_cast<const char*>(data), length);
            } else {
                self.FPending.append(length, '\0');  // a hole in the recording
            }
            post = post || (!self.FPosted && self.FPending.size() >= self.FBufferBytes);
            self.FPosted = self.FPosted || post;
        }
        self.FRecorded += length;
        pa_stream_drop(stream);
    }
    if (post) {
        self.PostDelivery();
    }
}

void TAudioInput::PostDelivery() {
    QCoreApplication::postEvent(FReceiver.get(), new QEvent(QEvent::User));
}

void TAudioInput::Deliver(bool all) {
    std::vector<std::string> buffers;
    {
        const std::lock_guard guard(FLock);
        FPosted = false;
        std::size_t taken = 0;
        for (; FPending.size() - taken >= FBufferBytes; taken += FBufferBytes) {
            buffers.push_back(FPending.substr(taken, FBufferBytes));
        }
        if (all && FPending.size() > taken) {
            buffers.push_back(FPending.substr(taken));
            taken = FPending.size();
        }
        FPending.erase(0, taken);
    }
    const std::weak_ptr<bool> alive = FLife;
    for (const std::string& buffer : buffers) {
        if (alive.expired() || !OnBuffer) {
            return;
        }
        OnBuffer(buffer);
    }
}
