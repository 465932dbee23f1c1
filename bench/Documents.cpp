// Reading and writing documents against libxml2, how that scales, and the size of a node.

#include <libxml/parser.h>

#include "bench/support/Measure.h"
#include "core/UnitXmlDoc/TXmlDoc.h"

namespace {

constexpr int Elements = 200'000;

/// Records of ten elements each.
std::string RecordsText(int elements) {
    TXmlDoc document("Records");
    for (int number = 0; number < elements / 10; ++number) {
        TXmlDoc& record = document.AddChild("Record");
        record.Attribute("ID").SetAsInteger(number);
        for (int field = 1; field < 10; ++field) {
            TXmlDoc& child = record.AddChild("Field" + std::to_string(field));
            child.SetAttributeText("Kind", "Text");
            child.SetText("value of " + std::to_string(number));
        }
    }
    return document.SaveToString();
}

std::string DistinctNamesText(int elements) {
    TXmlDoc document("Names");
    for (int number = 0; number < elements; ++number) {
        document.AddChild("Name" + std::to_string(number)).Attribute("Value").SetAsInteger(number);
    }
    return document.SaveToString();
}

/// The lookup makes the name index count too.
double OurSeconds(const std::string& text) {
    return BestSeconds([&] {
        TXmlDoc document;
        document.LoadFromString(text);
        document.HasChild("Name0");
        document.SaveToString();
    });
}

double PeerSeconds(const std::string& text) {
    return BestSeconds([&] {
        xmlDoc* document = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, XML_PARSE_HUGE);
        xmlChar* written = nullptr;
        int size = 0;
        xmlDocDumpMemory(document, &written, &size);
        xmlFree(written);
        xmlFreeDoc(document);
    });
}

void Compare(const std::string& shape, std::string (*textOf)(int elements)) {
    const double tenth = OurSeconds(textOf(Elements / 10));
    const std::string text = textOf(Elements);
    const double ours = OurSeconds(text);
    ReportTime("document: read and write 200,000 " + shape, ours, "libxml2", PeerSeconds(text), 1);
    ReportTime("document: the same against a tenth", ours, "20,000", tenth, 13);
}

/// The DER tree of a revocation list, at twelve nodes and attributes an entry.
void MeasureNodeSize() {
    TXmlDoc list("SEQUENCE");
    for (int count = 0; count < 1'500'000; count += 12) {
        TXmlDoc& entry = list.AddChild("SEQUENCE");
        TXmlDoc& serial = entry.AddChild("INTEGER");
        serial.SetAttributeText("Binary", "1");
        serial.SetAttributeText("Value", "00112233445566778899AABBCCDDEEFF");
        entry.AddChild("UTCTIME").SetAttributeText("Value", "2024-03-05 14:07:09.000 Z+180");
        TXmlDoc& reason = entry.AddChild("SEQUENCE");
        reason.AddChild("OID").SetAttributeText("Value", "2.5.29.21");
        TXmlDoc& value = reason.AddChild("OCTETSTRING");
        value.SetAttributeText("Binary", "1");
        value.SetAttributeText("Value", "0A0101");
    }
    ReportMemory("document: 1.5 million nodes and attributes", PeakMiB(), 300);
}

}  // namespace

int main() {
    MeasureNodeSize();
    Compare("elements in records", RecordsText);
    Compare("differently named children", DistinctNamesText);
}
