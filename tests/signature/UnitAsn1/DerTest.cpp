#include <gtest/gtest.h>

#include "core/UnitEncode/Hex.h"
#include "core/UnitUtils/Strings.h"
#include "signature/UnitAsn1/Der.h"
#include "signature/UnitAsn1/Nodes.h"
#include "signature/UnitAsn1/Numbers.h"
#include "signature/UnitOID.h"
#include "tests/support/TFakeClock.h"

namespace {

std::string Element(const std::string& tag, const std::string& content) {
    return tag + EncodeDerLength(content.size() / 2) + content;
}

std::string Time(const std::string& tag, std::string_view characters) {
    return Element(tag, BytesToHex(characters));
}

std::string Repeated(std::string_view text, int count) {
    return ReplaceAll(std::string(count, '.'), ".", text);
}

TDerNode Document(std::string_view text) {
    TDerNode tree = DerNode({});
    tree->LoadFromString(text);
    return tree;
}

struct TPair {
    std::string Der;
    std::string Document;
};

TEST(Der, ReadsAndWritesEveryKind) {
    for (const auto& [der, document] : std::vector<TPair>{
             {"0500", "<NULL/>"},
             {"0101FF", "<BOOLEAN Value='1'/>"},
             {"010100", "<BOOLEAN Value='0'/>"},
             {"020100", "<INTEGER Value='0'/>"},
             {"02020080", "<INTEGER Value='128'/>"},
             {"020180", "<INTEGER Value='-128'/>"},
             {"0202FF7F", "<INTEGER Value='-129'/>"},
             {"020500FFFFFFFF", "<INTEGER Value='4294967295'/>"},
             {"0206010203040506", "<INTEGER Binary='1' Value='010203040506'/>"},
             {"030205A0", "<BITSTRING Unused='5' Binary='1' Value='A0'/>"},
             {"040200FF", "<OCTETSTRING Binary='1' Value='00FF'/>"},
             {"06062A864886F70D", "<OID Value='1.2.840.113549'/>"},
             {"0603883701", "<OID Value='2.999.1'/>"},
             {"06146983F09DA7EBCFDEE0C7A1A7B2C0948CC8F9D776",
              "<OID Value='2.25.329800735698586629295641978511506172918'/>"},
             {"0C02C3A9", "<UTF8STRING Value='&#xC3;&#xA9;'/>"},
             {"120131", "<NUMERICSTRING Value='1'/>"},
             {"13024252", "<PRINTABLESTRING Value='BR'/>"},
             {"160140", "<IA5STRING Binary='1' Value='40'/>"},
             {Time("17", "491231235959Z"), "<UTCTIME Value='2049-12-31 23:59:59.000 Z'/>"},
             {Time("17", "500101000000Z"), "<UTCTIME Value='1950-01-01 00:00:00.000 Z'/>"},
             {Time("18", "20510203040506Z"), "<GENTIME Value='2051-02-03 04:05:06.000 Z'/>"},
             {Time("17", "24+03"), "<ENTITY Tag='23' Value='32342B3033'/>"},
             {"0D0107", "<ENTITY Tag='13' Value='07'/>"},
             {"800107", "<ENTITY Tag='128' Value='07'/>"},
             {"3000", "<SEQUENCE/>"},
             {"A004A3020500", "<CONTEXT><163><NULL/></163></CONTEXT>"},
             {"3106020102020101", "<SET><INTEGER Value='2'/><INTEGER Value='1'/></SET>"},
         }) {
        SCOPED_TRACE(document);
        EXPECT_EQ(ReadDer(der)->SaveToString(), Document(document)->SaveToString());
        EXPECT_EQ(TreeToDer(*Document(document)), der);
    }
}

TEST(Der, WritesWhatTheReaderNeverMakes) {
    TFakeClock clock;
    clock.Bias = 180;
    for (const auto& [der, document] : std::vector<TPair>{
             {"04026162", "<OCTETSTRING Value='ab'/>"},
             {"0401AB", "<OCTETSTRING Binary='1' Value='ABC'/>"},
             {"020100", "<INTEGER Value='many'/>"},
             {"02088000000000000000", "<INTEGER Value='-9223372036854775808'/>"},
             {"06032A0005", "<OID Value='1.2.x.5'/>"},
             {"30050101FF0500", "<SEQUENCE Value='0101FF'><NULL/></SEQUENCE>"},
             {"31020500", "<49><BINARY>0500</BINARY></49>"},
             {"300806012A3103020107", "<OBJECT ID='1.2' Type='SET&#x5C;INTEGER' Value='7'><NULL/></OBJECT>"},
             {Time("17", "240305170709Z"), "<UTCTIME Value='2024-03-05 14:07:09.999'/>"},
             {Time("17", "240305130709Z"), "<UTCTIME Value='2024-03-05 14:07:09.000 Z-60'/>"},
             {Time("18", "20240305140709Z"), "<GENTIME Zulu='1' Value='2024-03-05 14:07:09.000'/>"},
         }) {
        EXPECT_EQ(TreeToDer(*Document(document)), der) << document;
    }
}

TEST(Der, RefusesAnUnknownNodeAnywhere) {
    for (const std::string_view document :
         {"<sequence/>", "<SEQUENCE><SET><WHAT/></SET></SEQUENCE>", "<NULL><WHAT/></NULL>", "<0/>", "<256/>",
          "<ENTITY Tag='-1'/>", "<BINARY><NULL/></BINARY>", "<OBJECT ID='1.2' Type='{x}'/>"}) {
        EXPECT_EQ(TreeToDer(*Document(document)), std::nullopt) << document;
    }
}

TEST(Der, NestsLongContents) {
    for (const auto& [size, length] : {std::pair(127, "7F"), {128, "8180"}, {256, "820100"}, {70000, "83011170"}}) {
        const std::string content = Repeated("A5", size);
        const std::string inner = "04" + (length + content);
        const TDerNode tree = DerSequence(DerSet(DerOctetString(content), DerOctetString(content)), DerNode("NULL"));
        const std::string der = Element("30", Element("31", inner + inner) + "0500");
        EXPECT_EQ(TreeToDer(*tree), der);
        EXPECT_EQ(DerValue(ReadDer(der)->Peek(0).Peek(1)), content);
    }
}

TEST(Der, TakesOneElementFromTheText) {
    struct TCase {
        std::string_view Der;
        std::int64_t Count;
        std::string_view Rest;
    };
    for (auto [der, count, rest] : {TCase{"3080050000000101FF", 2, "0101FF"}, TCase{"30043002050005", 3, "05"},
                                    TCase{"3080308000000000AA", 2, "AA"}, TCase{"300", 0, "300"}}) {
        TXmlDoc tree;
        EXPECT_EQ(DerToTree(tree, der), count);
        EXPECT_EQ(der, rest);
    }
}

TEST(Der, WritesBackTheOctetsThatItRead) {
    struct TCase {
        std::string Der;
        std::string Value;
        bool Intact = true;
    };
    for (const auto& [der, value, intact] : std::vector<TCase>{
             {"04820001AB", "AB"},
             {"30810405820000", ""},
             {"24800401AB0401CD0000", ""},
             {"0203000005", "5"},
             {"0200", "0"},
             {"010101", "0"},
             {"0501AA", ""},
             {"0300", ""},
             {"06032A8001", "1.2.1"},
             {"06022A81", "1.2.1"},
             {Time("18", "20240305170709.25Z"), "2024-03-05 17:07:09.000 Z"},
             {Time("17", "2403051707Z"), "2024-03-05 17:07:00.000 Z"},
             {Time("17", "240005170709Z"), ""},
             {"0405AB", "AB", false},
             {"0480AB", "AB", false},
             {"048201", "", false},
             {"048FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFAB", "AB", false},
             {"0490" + Repeated("AB", 0x90), Repeated("AB", 0x90), false},
             {"3003050007", "", false},
             {"300400000500", "", false},
             {"30800500", "", false},
         }) {
        SCOPED_TRACE(der);
        const TDerNode tree = ReadDer(der);
        EXPECT_EQ(DerValue(*tree), value);
        EXPECT_EQ(IsIntact(*DerSet(DerCopy(*tree))), intact);
        EXPECT_EQ(TreeToDer(*tree), der);
        EXPECT_EQ(TreeToDer(*Document(tree->SaveToString())), der);
    }
}

TEST(Der, WritesAChangedNodeAsDerAndLeavesItsSiblings) {
    const TDerNode tree = ReadDer("3080"
                                  "0203000005"
                                  "0203000005"
                                  "048101AB"
                                  "048101AB"
                                  "0000");
    tree->Item(0).SetAttributeText("Value", "6");
    tree->Item(2).SetAttributeText("Value", "ABCD");
    EXPECT_EQ(TreeToDer(*tree), "3010"
                                "020106"
                                "0203000005"
                                "0402ABCD"
                                "048101AB");
}

TEST(Der, AHugeArcNeverPassesForASmallOne) {
    const std::string rsaEncryption = EncodeOid(OidRsaEncryption);
    for (const int bits : {32, 64, 128, 700}) {
        // The last arc becomes 2^bits + 1.
        const std::string arc = EncodeOctet(0x80 | 1 << bits % 7) + Repeated("80", bits / 7 - 1) + "01";
        const std::string content = rsaEncryption.substr(0, rsaEncryption.size() - 2) + arc;
        EXPECT_NE(DecodeOidHex(content), OidRsaEncryption);
        EXPECT_EQ(TreeToDer(*ReadDer(Element("06", content))), Element("06", content));
    }
}

TEST(Der, TimesKeepTheirMomentInEveryZone) {
    TFakeClock clock;
    for (const int bias : {0, 180, -345, 720, -840}) {
        for (const std::string moment : {"99991231235959Z", "00010101000000Z", "18991230000000Z", "20240229235959Z"}) {
            SCOPED_TRACE(moment + std::to_string(bias));
            clock.Bias = bias;
            const std::string value = DerValue(*ReadDer(Time("18", moment)));
            clock.Bias = 60;
            EXPECT_EQ(TreeToDer(*DerLeaf("GENTIME", value)), Time("18", moment));
        }
    }
    clock.Bias = 180;
    EXPECT_EQ(DerValue(*ReadDer(Time("17", "240305170709Z"))), "2024-03-05 14:07:09.000 Z+180");
}

/// Serial numbers are compared as texts, so a revoked one must not have a second spelling.
TEST(Der, EqualOctetsMakeEqualValues) {
    EXPECT_EQ(DerValue(*ReadDer("0206abcdef01G2A0")), "ABCDEF0100A0");
}

TEST(Der, LeavesDeepNestingUnread) {
    const std::string der = Repeated("3080", 200'000);
    std::string_view rest = der;
    TXmlDoc tree;
    EXPECT_EQ(DerToTree(tree, rest), MaxDerDepth);
    EXPECT_FALSE(IsIntact(tree));
    EXPECT_EQ(TreeToDer(tree), der);

    const TDerNode deepest = ReadDer(Repeated("3080", MaxDerDepth) + Repeated("0000", MaxDerDepth));
    EXPECT_TRUE(IsIntact(*deepest));
    EXPECT_FALSE(IsIntact(*deepest, 1));
}

TEST(Der, TheNodesOfAHugeTreeOutliveIt) {
    TDerNode tree = ReadDer(Element("30", Repeated("3003020107", 30'000)));
    tree->DeleteNode(&tree->Peek(20'000));
    tree->AddChild("NULL");
    EXPECT_EQ(DerOf(*tree), Element("30", Repeated("3003020107", 29'999) + "0500"));

    TXmlDoc survivor;
    survivor.MoveFrom(tree->Item(25'000));
    tree.reset();
    EXPECT_EQ(DerOf(survivor), "3003020107");
}

TEST(Der, NamesTheBitsThatAreSet) {
    for (const auto& [der, expected] : {std::pair("030205A0", "DigitalSignature KeyEncipherment"),
                                        {"030207C0", "DigitalSignature"},
                                        {"03030000FF", "DecipherOnly"},
                                        {"0302FFFF", ""},
                                        {"", ""}}) {
        TXmlDoc flags;
        BitStringToFlags(der, flags, KeyUsageNames);
        std::string names;
        for (const TXmlDoc& flag : flags.Children()) {
            AppendWithSeparator(names, flag.Name(), " ");
        }
        EXPECT_EQ(names, expected) << der;
    }
}

}  // namespace
