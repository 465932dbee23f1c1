#include "platform/desktop/audio/GsmCodec.h"

#include <cstring>
#include <new>

#include <gsm.h>

namespace {

/// libgsm in the packing of wave files: it takes a block as a 32-byte and a 33-byte frame when encoding, and reads it
/// back at offsets 0 and 33 when decoding.
gsm NewWav49State() {
    gsm state = gsm_create();
    if (!state) {
        throw std::bad_alloc();
    }
    int on = 1;
    gsm_option(state, GSM_OPT_WAV49, &on);
    return state;
}

}  // namespace

struct TGsmEncoder::TState {
    gsm Handle = NewWav49State();
    ~TState() { gsm_destroy(Handle); }
};

struct TGsmDecoder::TState {
    gsm Handle = NewWav49State();
    ~TState() { gsm_destroy(Handle); }
};

TGsmEncoder::TGsmEncoder() : FState(std::make_unique<TState>()) {}
TGsmEncoder::~TGsmEncoder() = default;

std::string TGsmEncoder::Encode(std::span<const std::int16_t> samples) {
    const std::size_t blocks = samples.size() / GsmBlockSamples;
    std::string out(blocks * GsmBlockBytes, '\0');
    gsm_signal frame[GsmBlockSamples];
    for (std::size_t i = 0; i < blocks; ++i) {
        std::memcpy(frame, samples.data() + i * GsmBlockSamples, sizeof frame);
        auto* block = reinterpret_cast<gsm_byte*>(out.data() + i * GsmBlockBytes);
        gsm_encode(FState->Handle, frame, block);
        gsm_encode(FState->Handle, frame + 160, block + 32);
    }
    return out;
}

TGsmDecoder::TGsmDecoder() : FState(std::make_unique<TState>()) {}
TGsmDecoder::~TGsmDecoder() = default;

std::vector<std::int16_t> TGsmDecoder::Decode(std::string_view blocks) {
    const std::size_t count = blocks.size() / GsmBlockBytes;
    std::vector<std::int16_t> out(count * GsmBlockSamples, 0);
    gsm_byte block[GsmBlockBytes];
    for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(block, blocks.data() + i * GsmBlockBytes, GsmBlockBytes);
        gsm_signal* samples = out.data() + i * GsmBlockSamples;
        gsm_decode(FState->Handle, block, samples);
        gsm_decode(FState->Handle, block + 33, samples + 160);
    }
    return out;
}

std::vector<std::int16_t> SamplesOf(std::string_view pcm) {
    std::vector<std::int16_t> samples(pcm.size() / 2, 0);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto low = static_cast<unsigned char>(pcm[2 * i]);
        const auto high = static_cast<unsigned char>(pcm[2 * i + 1]);
        samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
    }
    return samples;
}

std::string PcmOf(std::span<const std::int16_t> samples) {
    std::string pcm(samples.size() * 2, '\0');
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto value = static_cast<std::uint16_t>(samples[i]);
        pcm[2 * i] = static_cast<char>(value & 0xFF);
        pcm[2 * i + 1] = static_cast<char>(value >> 8);
    }
    return pcm;
}
