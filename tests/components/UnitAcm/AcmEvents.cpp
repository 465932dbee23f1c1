#include "tests/components/UnitAcm/AcmEvents.h"

std::string StreamWithStop(std::string_view stop) {
    std::string stream = Acm1Header(AcmFormats().Gsm);
    AppendAcmRecord(stream, TAcmRecordKind::Audio, std::string(1625, '\0'));
    AppendAcmRecord(stream, TAcmRecordKind::Event, AcmEventText(1000, stop));
    return stream;
}

std::vector<std::string> EventsOf(const std::string& stream, const std::function<std::string(const TAcmEvent&)>& text) {
    std::vector<std::string> events;
    TAcm1Reader reader(stream);
    while (const std::optional<TAcm1Reader::TRecord> record = reader.Next()) {
        if (record->Kind == TAcmRecordKind::Event) {
            events.push_back(text(ParseAcmEvent(record->Bytes)));
        }
    }
    return events;
}
