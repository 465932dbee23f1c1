#include "components/UnitAcm/Acm1Stream.h"

#include <charconv>

#include "core/UnitEncode/Encodings.h"
#include "core/UnitXmlDoc/TXmlDoc.h"

namespace {

/// UInt32 129, the PCM format (tag 1, mono, 8000, 16000, block 2, 16 bits, and 129 in its extra-size field), UInt32
/// 129, the GSM 6.10 format (tag 49, mono, 8000, 1625, block 65, extra size 2, 320 samples a block).
constexpr std::string_view FormatConstant =
    "hexbin:/"
    "8100000001000100401F0000803E000002001000810000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000008100000031000100401F00005906000041"
    "0000000200400100000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "00000000000000000000000000000000";

std::uint32_t UInt32At(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

std::uint16_t UInt16At(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1])
                                                                                  << 8);
}

void PutUInt32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
    }
}

/// A length and that many bytes, from the constant.
std::string TakeFormat(std::string_view& bytes) {
    const std::uint32_t length = UInt32At(bytes, 0);
    std::string format(bytes.substr(4, length));
    bytes.remove_prefix(4 + length);
    return format;
}

}  // namespace

TAcmFormats AcmFormats() {
    const std::string bytes = DecodeString(FormatConstant, TEncoding::HexBin);
    std::string_view rest = bytes;
    TAcmFormats formats;
    formats.Pcm = TakeFormat(rest);
    formats.Gsm = TakeFormat(rest);
    return formats;
}

std::string Acm1Header(std::string_view formatRecord) {
    std::string header(Acm1Magic);
    PutUInt32(header, static_cast<std::uint32_t>(formatRecord.size()));
    header += formatRecord;
    return header;
}

void AppendAcmRecord(std::string& stream, TAcmRecordKind kind, std::string_view bytes) {
    stream.push_back(static_cast<char>(kind));
    PutUInt32(stream, static_cast<std::uint32_t>(bytes.size()));
    stream += bytes;
}

std::string AcmEventText(std::uint32_t moment, std::string_view content) {
    TXmlDoc event("Event");
    event.SetAttributeText("Moment", std::to_string(moment));
    event.SetAttributeText("Content", std::string(content));
    return event.SaveToString();
}

TAcmEvent ParseAcmEvent(std::string_view text) {
    TXmlDoc event;
    event.LoadFromString(text);
    return TAcmEvent{event.PeekAttributeText("Moment"), event.PeekAttributeText("Content")};
}

std::uint64_t MomentOf(std::string_view moment) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(moment.data(), moment.data() + moment.size(), value);
    return error == std::errc() && end == moment.data() + moment.size() ? value : 0;
}

TAcm1Reader::TAcm1Reader(std::string stream) : FStream(std::move(stream)) {
    const std::size_t nul = FStream.find('\0');
    if (nul != Acm1Magic.size() - 1 || FStream.compare(0, nul, Acm1Magic.substr(0, nul)) != 0 ||
        FStream.size() < Acm1Magic.size() + 4) {
        FPosition = FStream.size();
        return;
    }
    const std::uint32_t length = UInt32At(FStream, Acm1Magic.size());
    FPosition = Acm1Magic.size() + 4 + length;
    FValid = length <= AcmFormatRecordBytes && FPosition <= FStream.size();
    if (!FValid) {
        FPosition = FStream.size();
    }
}

std::string_view TAcm1Reader::FormatRecord() const {
    if (!FValid) {
        return {};
    }
    const std::size_t start = Acm1Magic.size() + 4;
    return std::string_view(FStream).substr(start, UInt32At(FStream, Acm1Magic.size()));
}

std::optional<TAcm1Reader::TRecord> TAcm1Reader::Next() {
    const std::size_t rest = FStream.size() - FPosition;
    if (AtEnd() || rest < 5) {
        FPosition = FStream.size();
        return std::nullopt;
    }
    const auto kind = static_cast<TAcmRecordKind>(static_cast<unsigned char>(FStream[FPosition]));
    const std::uint32_t length = UInt32At(FStream, FPosition + 1);
    if (length > rest - 5) {
        FPosition = FStream.size();
        return std::nullopt;
    }
    const std::string_view bytes = std::string_view(FStream).substr(FPosition + 5, length);
    FPosition += 5 + length;
    return TRecord{kind, bytes};
}

std::optional<int> GsmSamplesPerSecond(std::string_view formatRecord) {
    if (formatRecord.size() < 16 || UInt16At(formatRecord, 0) != 49 || UInt16At(formatRecord, 2) != 1) {
        return std::nullopt;
    }
    const std::uint32_t rate = UInt32At(formatRecord, 4);
    if (rate < 4000 || rate > 48000) {
        return std::nullopt;
    }
    return static_cast<int>(rate);
}
