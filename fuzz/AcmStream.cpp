#include <vector>

#include "components/UnitAcm/Acm1Stream.h"
#include "fuzz/Fuzz.h"
#include "platform/desktop/audio/GsmCodec.h"
#include "tests/support/TScriptedPrompts.h"

namespace {

/// Reads the records as the player does: events are parsed, and audio is decoded.
std::vector<TAcm1Reader::TRecord> RecordsOf(TAcm1Reader& reader) {
    static_cast<void>(GsmSamplesPerSecond(reader.FormatRecord()));
    TGsmDecoder decoder;
    std::vector<TAcm1Reader::TRecord> records;
    while (const std::optional<TAcm1Reader::TRecord> record = reader.Next()) {
        records.push_back(*record);
        if (record->Kind == TAcmRecordKind::Event) {
            ParseAcmEvent(record->Bytes);
        } else if (record->Kind == TAcmRecordKind::Audio) {
            const std::size_t blocks = record->Bytes.size() / GsmBlockBytes;
            Require(decoder.Decode(record->Bytes).size() == blocks * GsmBlockSamples);
        }
    }
    return records;
}

}  // namespace

void Fuzz(std::string_view input) {
    const TScriptedPrompts silence;
    TAcm1Reader reader{std::string(input)};
    const std::vector<TAcm1Reader::TRecord> records = RecordsOf(reader);
    Require(reader.AtEnd() && (reader.IsValid() || records.empty()));

    // What was read, written again, reads the same.
    std::string stream = Acm1Header(reader.FormatRecord());
    for (const TAcm1Reader::TRecord& record : records) {
        AppendAcmRecord(stream, record.Kind, record.Bytes);
    }
    Require(!reader.IsValid() || stream.size() <= input.size());
    TAcm1Reader again(stream);
    const std::vector<TAcm1Reader::TRecord> reread = RecordsOf(again);
    Require(again.IsValid() && reread.size() == records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        Require(reread[i].Kind == records[i].Kind && reread[i].Bytes == records[i].Bytes);
    }
}
