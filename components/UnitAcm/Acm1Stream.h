#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The voice-and-events stream "acm1" (docs/formats.md): a header with the wave format of its audio, then records of
// GSM 6.10 audio and of timed events.

inline constexpr std::string_view Acm1Magic{"acm1\0", 5};
inline constexpr std::size_t AcmFormatRecordBytes = 129;
inline constexpr std::size_t Acm1HeaderBytes = Acm1Magic.size() + 4 + AcmFormatRecordBytes;

enum class TAcmRecordKind : std::uint8_t { Skipped = 0, Audio = 1, Event = 2 };

/// The two format records of recording, in this order: 16-bit PCM at 8000 samples a second, and GSM 6.10 of it.
struct TAcmFormats {
    std::string Pcm;
    std::string Gsm;
};

/// Read from the built-in constant.
TAcmFormats AcmFormats();

/// "acm1", a NUL, the length of the format record and the record.
std::string Acm1Header(std::string_view formatRecord);

void AppendAcmRecord(std::string& stream, TAcmRecordKind kind, std::string_view bytes);

/// The document text of an element "Event" with its "Moment" in milliseconds and its "Content".
std::string AcmEventText(std::uint32_t moment, std::string_view content);

struct TAcmEvent {
    std::string Moment;  ///< as the stream has it; `MomentOf` reads it
    std::string Content;
};

/// Reads the text as every document text is read: a read error is shown in a message box, and what was read before it
/// counts, a "Moment" that was not read being 0. The element's name is not looked at.
TAcmEvent ParseAcmEvent(std::string_view text);

/// The milliseconds of a moment; 0 when it is not a decimal number.
std::uint64_t MomentOf(std::string_view moment);

/// A bounded reader of a whole stream, which it keeps.
class TAcm1Reader {
public:
    /// A stream that does not begin with "acm1" and a NUL, or whose format record is longer than 129 bytes or than
    /// the stream, is not valid, and has no records.
    explicit TAcm1Reader(std::string stream);

    bool IsValid() const { return FValid; }
    std::string_view FormatRecord() const;

    struct TRecord {
        TAcmRecordKind Kind;
        std::string_view Bytes;  ///< inside the reader
    };

    /// None at the end. A record that runs past the end is the end: nothing after it is read.
    std::optional<TRecord> Next();
    bool AtEnd() const { return FPosition >= FStream.size(); }

private:
    std::string FStream;
    std::size_t FPosition = 0;
    bool FValid = false;
};

/// The GSM format's samples per second; none when the format record is not of GSM 6.10 mono at a rate that a sound
/// device can be asked for.
std::optional<int> GsmSamplesPerSecond(std::string_view formatRecord);
