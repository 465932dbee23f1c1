#include "core/UnitUtils/Strings.h"
#include "signature/TSignatureEngine.h"
#include "tests/superform/UnitSuForm/TSuperFormTest.h"
#include "tests/support/TStandInServer.h"
#include "tests/support/TTestPki.h"
#include "tests/support/Waiting.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using OutsideCommands = TSuperFormTest;

/// Answers a script that puts the request, and the caller's name on the bus, into two controls.
constexpr std::string_view Echo = R"(
    @method("ss", "ss", sender_keyword="sender")
    def Execute(self, request, answer, sender):
        escaped = "".join("&#x%02X;" % byte for byte in request.encode())
        return request, f'<A><Script><Set Component="request" Value="{escaped}"/><Set Component="caller" Value="{sender}"/></Script></A>'
)";

/// What `openssl cms -print` shows of each signed attribute of that type, in order.
std::vector<std::string> SignedAttributeValues(const std::string& printed, const std::string& type) {
    std::vector<std::string> values;
    const std::string heading = "(" + type + ")\n";
    for (std::size_t at = printed.find(heading); at != std::string::npos; at = printed.find(heading, at + 1)) {
        values.push_back(printed.substr(at, printed.find("\n\n", at) - at));
    }
    return values;
}

const std::string Edits = R"(<MemoBox Name="request"/><TextBox Name="caller"/><TextBox FieldName="City"/>)";

TEST_F(OutsideCommands, ShellOpensAnAddress) {
    WatchOpener();
    Load({.Scripts = R"~(<OnLoad><Shell URL="RESOURCE(Missing)"/><Shell URL="RESOURCE(Home)"/></OnLoad>)~",
          .Resources = "<Home>http://example.invalid/;ls</Home>"});
    EXPECT_TRUE(WaitUntil([] { return ReadFile("opened") == "http://example.invalid/;ls\n"; }));
}

TEST_F(OutsideCommands, CallActiveXLibSendsParametersAndRunsTheAnswer) {
    const TStandInServer server("Test.Lib", Echo);
    Load({.Elements = Edits,
          .Scripts = R"(<OnLoad><CallActiveXLib ClassName="Test.Lib" ID="Lookup"><Params>
                          <P Type="Literal" Value="a&#x3C;b"/><P Type="FormName"/><P Type="FieldValue" FieldName="City"/>
                          <P Type="Resource" ResName="Word"/><P Type="FieldValue" FieldName="None"/><P Value="x"/>
                        </Params></CallActiveXLib></OnLoad>)",
          .Resources = "<Word>found</Word>",
          .Fields = "<City>Bel&#xE9;m</City>"});
    TXmlDoc request;
    request.LoadFromString(ValueOf("request"));
    std::vector<std::string> texts;
    for (const TXmlDoc& parameter : request.Peek("Params").Children()) {
        texts.push_back(parameter.Text());
    }
    EXPECT_EQ(request.Name(), "Lookup");
    EXPECT_THAT(texts, ElementsAre("a<b", "Main", "Belém", "found", "", ""));
}

TEST_F(OutsideCommands, CallActiveXLibSendsTheRowsOfAGrid) {
    const TStandInServer server("Test.Lib", Echo);
    const std::string editor = TDocumentParts{.Elements = R"(<TextBox Name="who" FieldName="Who"/>)"}.Text();
    Load({.Elements = Edits + R"(<DataFormGrid Name="grid" FieldName="People" Top="60" Width="400" Height="120" )" +
                      "Definition=\"" + EncodeString(editor, TEncoding::Mime64) + "\"/>",
          .Scripts = R"(<Send><CallActiveXLib ClassName="Test.Lib" ID="Rows"><Params>
                          <P Type="GridRows" FieldName="People"><Field Name="Who"/><Other Name="City"/><Field Name="Born"/></P>
                          <Q Type="GridRows" FieldName="None"><Field Name="Who"/></Q>
                        </Params></CallActiveXLib></Send>)"});
    const auto record = [](const std::string& form, const std::string& fields) {
        return "<Data><Record Form=\"" + form + "\">" + fields + "</Record></Data>";
    };
    Viewer().SetControlValue(
        Named("grid"),
        "<V><Collection>" + record("main", "<Who>Jo&#xC3;&#xA3;o&#x20;&#x26;&#x20;Bia</Who><Born>2024</Born>") +
            record("other", "<Who>Stranger</Who>") + record("main", "<City>Rio</City>") + "</Collection></V>");
    Viewer().RunScript("Send");

    TXmlDoc request;
    request.LoadFromString(ValueOf("request"));
    std::vector<std::string> rows;
    for (const TXmlDoc& row : request.Peek("Params\\P").Children()) {
        rows.push_back(row.Name() + ": " + row.PeekAttributeText("Who") + ", " + row.PeekAttributeText("Born") + ", " +
                       row.PeekAttributeText("City"));
    }
    EXPECT_THAT(rows, ElementsAre("Row: João & Bia, 2024, ", "Row: , , "));
    EXPECT_FALSE(request.Peek("Params\\Q").HasChildren());
}

TEST_F(OutsideCommands, CallActiveXLibKeepsACacheableObjectOnceThereIsOne) {
    Load({.Elements = Edits, .Scripts = R"(<Kept><CallActiveXLib ClassName="Test.Lib" Cacheable="1"/></Kept>
                        <Fresh><CallActiveXLib ClassName="Test.Lib"/></Fresh>)"});
    const auto callerOf = [this](std::string_view script) {
        Viewer().RunScript(script);
        return ValueOf("caller");
    };
    EXPECT_EQ(callerOf("Kept"), "");

    const TStandInServer server("Test.Lib", Echo);
    const std::string kept = callerOf("Kept");
    EXPECT_NE(kept, "");
    EXPECT_NE(callerOf("Fresh"), kept);
    EXPECT_EQ(callerOf("Kept"), kept);
    EXPECT_THAT(Prompts.Messages, IsEmpty());
}

TEST_F(OutsideCommands, SignDataMakesASignatureThatOpenSslAccepts) {
    const TSignatureEngine signatures;
    TTestPki pki;
    const TTestCertificate root = pki.NewRoot("Root");
    const TTestCertificate bruno = pki.NewSigner("Bruno", root);
    pki.InstallPersonal(pki.NewSigner("Ana", root));
    pki.InstallPersonal(bruno);
    Load({.Elements = R"(<TextBox FieldName="Text"/><MemoBox Name="out" FieldName="Out"/>)",
          .Scripts = R"~(<Plain><SignData Content="RESOURCE(Text)" Output="out"/></Plain>
                        <Full><SignData Signer="RESOURCE(Bruno)" Content="00FF" Binary="1" Dettached="1" SigningTime="1"
                            Attribute.1="1.2.3.4,0C026F6B" ATTRIBUTE.2="RESOURCE(Missing)" Output="out"/></Full>)~",
          .Resources = "<Bruno>" + bruno.Thumbprint + "</Bruno>",
          .Fields = "<Text>I agree</Text>"});
    const auto signWith = [this](std::string_view script) {
        Viewer().RunScript(script);
        return OpenSsl({"base64", "-d"}, Saved().Peek("Data\\Record\\Out").Text() + "\n");
    };
    const auto describe = [](const std::string& der) {
        return OpenSsl({"cms", "-inform", "DER", "-cmsout", "-print"}, der);
    };

    const std::string plain = signWith("Plain");
    EXPECT_EQ(pki.Verify(plain, root).Output, "I agree");
    EXPECT_THAT(describe(plain), AllOf(HasSubstr("CN=Ana"), Not(HasSubstr("signingTime"))));
    EXPECT_THAT(ValueOf("out"), HasSubstr("\n"));
    EXPECT_TRUE(Form->Modified());

    const std::string full = signWith("Full");
    EXPECT_EQ(pki.Verify(full, root, {"-content", pki.NewFile({"\0\xFF", 2})}).Status, 0);
    EXPECT_THAT(describe(full), AllOf(HasSubstr("CN=Bruno"), HasSubstr("signingTime"), HasSubstr("1.2.3.4"),
                                      HasSubstr("eContent: <ABSENT>")));
}

TEST_F(OutsideCommands, SignDataPassesOnWhatTheSignatureSays) {
    const TSignatureEngine signatures;
    TTestPki pki;
    const TTestCertificate root = pki.NewRoot("Root");
    pki.InstallPersonal(pki.NewSigner("Ana", root));
    const std::string policyHash(40, 'A');
    const std::string sign = R"(<Sign><SignData Content="I agree" HashAlgorithm="1.2.840.113549.2.5"
        ContentType="1.3.6.1.4.1.32473.9" Policy="2.16.76.1.7.1.1.1,1.3.14.3.2.26,)" +
                             policyHash + R"("
        Commitment="1.2.840.113549.1.9.16.6.1,1.2.840.113549.1.9.16.6.5" DocName="A&#xC3;&#xA7;&#xC3;&#xA3;o"
        DocDescription="ab" Output="out"/></Sign>)";
    Load({.Elements = R"(<MemoBox Name="out" FieldName="Out"/>)", .Scripts = sign});
    Viewer().RunScript("Sign");
    const std::string der = OpenSsl({"base64", "-d"}, Saved().Peek("Data\\Record\\Out").Text() + "\n");
    const std::string printed = OpenSsl({"cms", "-inform", "DER", "-cmsout", "-print"}, der);
    const auto values = [&printed](const std::string& type) { return SignedAttributeValues(printed, type); };

    EXPECT_EQ(pki.Verify(der, root).Output, "I agree");
    EXPECT_EQ(CountOccurrences("algorithm: md5 (1.2.840.113549.2.5)", printed), 2);
    EXPECT_THAT(printed, HasSubstr("eContentType: undefined (1.3.6.1.4.1.32473.9)"));
    EXPECT_THAT(values("1.2.840.113549.1.9.3"), ElementsAre(HasSubstr("OBJECT:undefined (1.3.6.1.4.1.32473.9)")));
    EXPECT_THAT(
        values("1.2.840.113549.1.9.16.2.15"),
        ElementsAre(AllOf(HasSubstr(":2.16.76.1.7.1.1.1"), HasSubstr(":sha1"), HasSubstr("[HEX DUMP]:" + policyHash))));
    EXPECT_THAT(values("1.2.840.113549.1.9.16.2.16"), ElementsAre(HasSubstr(":id-smime-cti-ets-proofOfOrigin"),
                                                                  HasSubstr(":id-smime-cti-ets-proofOfApproval")));
    EXPECT_THAT(values("1.3.6.1.4.1.311.88.2.1"), ElementsAre(HasSubstr("41 00 e7 00 e3 00 6f 00")));  // UTF-16LE
    EXPECT_THAT(values("1.3.6.1.4.1.311.88.2.2"), ElementsAre(HasSubstr("61 00 62 00")));
}

}  // namespace
