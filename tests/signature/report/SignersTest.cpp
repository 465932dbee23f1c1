#include "core/UnitUtils/Unicode.h"
#include "signature/UnitOpenSSL/TCryptHash.h"
#include "signature/report/SignatureChecks.h"
#include "signature/report/TSignedContent.h"
#include "tests/support/TReportTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using ReportSigners = TReportTest;

void SetValue(TXmlDoc& node, std::string_view value) {
    node.SetAttributeText("Value", std::string(value));
}

TEST_F(ReportSigners, DescribesAGenuineFile) {
    TEditableFile file = Genuine();
    const TReportView report = file.Report();
    EXPECT_TRUE(report.WellFormed);
    EXPECT_EQ(report.Node().Name(), "SignedDataReport");
    EXPECT_THAT(NamesIn(report.Node()), ElementsAre("Header", "Content", "Signers", "Certificates"));
    EXPECT_EQ(report.Status(), "OK");
    EXPECT_THAT(report.Exceptions(), IsEmpty());
    EXPECT_EQ(report["Header\\Version"], "1");
    EXPECT_THAT(NamesIn(report.Node("Content")), ElementsAre("Type", "Size", "HashAlgorithm", "Hash"));
    EXPECT_EQ(report["Content\\Size"], "15");
    EXPECT_EQ(report["Content\\Hash"], BytesToHex(OpenSsl({"dgst", "-sha1", "-binary"}, Text)));

    for (const char* check : {"Integrity", "Status", "ContentValidation", "ContentTypeValidation", "ChainValidation"}) {
        EXPECT_EQ(report.Verdict(check), "OK") << check;
    }
    EXPECT_EQ(report.Verdict("TimestampValidation"), "None");
    EXPECT_EQ(report.Verdict("Value"), BytesToHex(file.Signature()));
    EXPECT_EQ(report.Verdict("Hash"), BytesToHex(OpenSsl({"dgst", "-sha1", "-binary"}, file.Signature())));
    EXPECT_EQ(report.Verdict("MomentType"), "SignedAttribute");
    EXPECT_NEAR(TextToDateTime(report.Verdict("Moment")), Now(), 0.01);
    EXPECT_THAT(report.Verdict("MomentUser"), Not(IsEmpty()));
}

TEST_F(ReportSigners, AcceptsWhatOtherToolsSign) {
    // Not MD4, for which OpenSSL 3.0 puts a wrong identifier into the signature.
    for (const char* digest : {"md5", "sha224", "sha256", "sha384", "sha512", "ripemd160"}) {
        EXPECT_EQ(Complete(Signed(Ana, {.Digest = digest})).Report().Status(), "OK") << digest;
    }
    EXPECT_EQ(Complete(Signed(Ana, {.Digest = "sha256", .Arguments = {"-cades"}})).Report().Status(), "OK");

    const TTestCertificate bob = Pki.NewSigner(
        "Bob", Ca, {.KeyFile = Pki.NewFile(OpenSsl({"genpkey", "-algorithm", "RSA"}))});  // GnuTLS wants two primes
    TEditableFile file(OutputOf({"certtool", "--p7-sign", "--p7-time", "--outder", "--load-privkey", bob.KeyFile,
                                 "--load-certificate", bob.File, "--infile", Pki.NewFile(Text)}));
    EXPECT_EQ(Complete(std::move(file.AddCertificate(Ca.Der).AddCertificate(Root.Der))).Report().Status(), "OK");
}

TEST_F(ReportSigners, JoinsContentThatWasStreamed) {
    const std::string content(10'000, 'x');
    TEditableFile file = Complete(TEditableFile(Pki.Sign(content, Ana, {.Arguments = {"-stream"}})));
    ASSERT_GT(file.Content().ChildCount(), 1);
    const TReportView report = file.Report({.CopyContent = true});
    EXPECT_EQ(report.Status(), "OK");
    EXPECT_EQ(TSignedContent(file.Tree()).Bytes(), content);

    TXmlDoc request;
    EXPECT_TRUE(GetReportContent(report.Node(), request));
    EXPECT_EQ(request.PeekAttributeText("Content"), BytesToHex(content));
    EXPECT_EQ(request.PeekAttributeText("Binary"), "1");
    EXPECT_EQ(request.PeekAttributeText("Type"), OidData);

    file.Content().AddChild(DerNode("36", DerOctetString("30")));
    EXPECT_EQ(file.Report().Status(), "Failed");
}

TEST_F(ReportSigners, VerifiesADetachedSignatureOnlyWithItsContent) {
    TEditableFile file = Complete(Signed(Ana, {.Detached = true}));
    const TReportView report = file.Report({.CopyContent = true});
    EXPECT_THAT(report.Exceptions(), ElementsAre("CmdSignedDataContentMissing"));
    EXPECT_EQ(report["Content\\Size"], "0");
    EXPECT_EQ(report["Content\\Hash"], "");
    EXPECT_EQ(report.Verdict("ContentValidation"), "Failed");
    TXmlDoc request;
    EXPECT_FALSE(GetReportContent(report.Node(), request));

    ASSERT_TRUE(SetSignedDataContent(file.Tree(), BytesToHex("Pay 900 to Bob."), true));
    EXPECT_EQ(TReportView(file.Tree(), {}).Status(), "Failed");
    ASSERT_TRUE(SetSignedDataContent(file.Tree(), Text, false));
    EXPECT_EQ(TReportView(file.Tree(), {}).Status(), "OK");
    EXPECT_EQ(Pki.Verify(file.Der(), Root).Output, Text);
}

TEST_F(ReportSigners, JudgesEachSignerUnderItsOwnDigest) {
    TEditableFile file = Genuine();
    file.AddSignerOf(Signed(NewSigner("Bob"), {.Digest = "sha256"}));
    EXPECT_EQ(file.Report().Status(), "OK");
    EXPECT_EQ(file.Report().Node("Certificates").ChildCount(), 4);

    file.AddSignerOf(TEditableFile(Pki.Sign("Another text", Ana)));
    const TReportView report = file.Report();
    EXPECT_EQ(report.Status(), "Failed");
    EXPECT_EQ(report.Verdict("Integrity", 1), "OK");
    EXPECT_EQ(report.Verdict("Integrity", 2), "Failed");
    EXPECT_THAT(NamesIn(report.Signer(1).Peek("Exceptions")), IsEmpty());
    EXPECT_THAT(NamesIn(report.Signer(2).Peek("Exceptions")), ElementsAre("Failed"));
}

TEST_F(ReportSigners, FailsWhatAThirdPartyChanged) {
    const std::string forged = BytesToHex("Pay 900 to Eve.");
    const auto wrapper = [](TEditableFile& f) -> TXmlDoc& { return *f.Content().Parent(); };
    const auto type = [](TEditableFile& f) -> TXmlDoc& { return f.SignedData().Item("{2}\\{0}"); };
    const TEditCase cases[] = {
        {"content", [&](auto& f) { SetValue(f.Content(), forged); }, {"Failed"}},
        {"content and its digest",
         [&](auto& f) {
             SetValue(f.Content(), forged);
             SetValue(f.Attribute(OidMessageDigest).Item("{1}\\{0}"), HashText(HexToBytes(forged), TDigestKind::Sha1));
         },
         {"SignatureCheckConstraint"}},
        {"a second string",
         [&](auto& f) { wrapper(f).AddChild(DerOctetString(forged)); },
         {"CmdSignedDataContentMissing"}},
        {"a second [0]",
         [&](auto& f) { wrapper(f).Parent()->AddChild(DerContext(DerOctetString(forged))); },
         {"CmdSignedDataContentMissing"}},
        {"text among the pieces",
         [&](auto& f) { f.Content().MoveFrom(*DerNode("36", DerCopy(f.Content()), DerLeaf("UTF8STRING", "0"))); },
         {"CmdSignedDataContentMissing"}},
        {"content type", [&](auto& f) { SetValue(type(f), "1.2.840.113549.1.7.5"); }, {"Failed"}},
        {"a type that only reads alike",
         [&](auto& f) { type(f).MoveFrom(*NewXmlDocFromDer("060A2A864886F70D01078001")); },
         {"Failed"}},
        {"a type spelt as text", [&](auto& f) { type(f).SetName("PRINTABLESTRING"); }, {"Failed"}},
        {"signing time",
         [](auto& f) { SetValue(f.Attribute(OidSigningTime).Item("{1}\\{0}"), MomentIn(-Day)); },
         {"SignatureCheckConstraint"}},
        {"one more attribute",
         [](auto& f) { f.SignedAttributes().AddChild(DerAttribute(OidDocumentName, DerOctetString("6100"))); },
         {"SignatureCheckConstraint"}},
        {"order of attributes",
         [](auto& f) {
             f.SignedAttributes().ExchangeChildren(f.Attribute(OidContentType), f.Attribute(OidSigningTime));
         },
         {"SignatureCheckConstraint"}},
        {"signature", [](auto& f) { Spoil(f.Signer().Item(-1)); }, {"SignatureCheckConstraint"}},
        {"no signature", [](auto& f) { SetValue(f.Signer().Item(-1), ""); }, {"SignatureCheckConstraint"}},
        {"signature algorithm",
         [](auto& f) { SetValue(f.Signer().Item("{4}\\{0}"), "1.2.840.10045.2.1"); },
         {"SigningAlgorithmUnrecognized"}},
        {"unknown digest",
         [](auto& f) { SetValue(f.Signer().Item("{2}\\{0}"), "1.2.3"); },
         {"HashAlgorithmUnrecognized"}},
        {"another digest",
         [](auto& f) { SetValue(f.Signer().Item("{2}\\{0}"), OidMd5); },
         {"SignatureCheckConstraint", "Failed"}},
        {"no attributes",
         [](auto& f) { f.Signer().DeleteNode(&f.SignedAttributes()); },
         {"CertificateExpirationConstraint", "HashAlgorithmUnrecognized"}},
        {"no certificates",
         [](auto& f) { f.SignedData().DeleteNode(&f.Certificates()); },
         {"SigningCertificateNotFound"}},
        {"no signer", [](auto& f) { f.Signers().DeleteChildren(); }, {"Failed"}},
    };
    for (const auto& [name, edit, exceptions] : cases) {
        SCOPED_TRACE(name);
        TEditableFile file = Genuine();
        edit(file);
        const TReportView report = file.Report();
        EXPECT_EQ(report.Exceptions(), exceptions);
        EXPECT_EQ(report.Status(), exceptions.front());
        EXPECT_NE(report.Verdict("Integrity"), "OK");
    }
}

TEST_F(ReportSigners, FailsASignerWhoBindsNoOneContent) {
    const auto digests = [](TEditableFile& f) -> TXmlDoc& { return f.Attribute(OidMessageDigest).Item(1); };
    const TEditCase cases[] = {
        {"no digest", [](auto& f) { f.SignedAttributes().DeleteNode(&f.Attribute(OidMessageDigest)); }, {"Failed"}},
        {"no type", [](auto& f) { f.SignedAttributes().DeleteNode(&f.Attribute(OidContentType)); }, {"Failed"}},
        {"a wrong digest before the right one",
         [&](auto& f) {
             f.SignedAttributes().AddCopy(f.Attribute(OidMessageDigest));
             Spoil(digests(f).Item(0));
         },
         {"Failed"}},
        {"two values", [&](auto& f) { digests(f).AddChild(DerOctetString("00")); }, {"Failed"}},
        {"an empty digest of no content",
         [&](auto& f) {
             SetValue(digests(f).Item(0), "");
             SetValue(f.Content(), "");
         },
         {"CmdSignedDataContentMissing"}},
    };
    for (const auto& [name, edit, exceptions] : cases) {
        SCOPED_TRACE(name);
        TEditableFile file = Genuine();
        edit(file);
        const TReportView report = file.Resign(Ana).Report();
        EXPECT_EQ(report.Verdict("Status"), "OK");
        EXPECT_EQ(report.Verdict("Integrity"), "Failed");
        EXPECT_EQ(report.Exceptions(), exceptions);
    }
}

/// Nothing that a valid report shows may depend on an octet that can be changed. Only a certificate's thumbprint does,
/// as it also covers the unsigned frame of the certificate's signature.
TEST_F(ReportSigners, NoChangedOctetAltersAValidReport) {
    const auto shown = [](const TReportView& report) {
        TXmlDoc certificates;
        for (const TXmlDoc& entry : report.Node("Certificates").Children()) {
            certificates.AddCopy(entry).DeleteChild("Header\\Hash");
        }
        return report["Content\\Type"] + report["Content\\Data"] + report.Node("Signers").SaveToString() +
               certificates.SaveToString();
    };
    const auto reportOn = [](const std::string& der) { return TReportView(*ParseDer(der), {.CopyContent = true}); };
    const std::string genuine = shown(reportOn(GenuineDer));
    for (std::size_t position = 0; position < GenuineDer.size(); ++position) {
        std::string changed = GenuineDer;
        changed[position] ^= 0x10;
        if (const TReportView report = reportOn(changed); report.Status() == "OK") {
            EXPECT_EQ(shown(report), genuine) << "at " << position;
        }
    }
}

TEST_F(ReportSigners, NamesWhatIsMalformed) {
    const TEditCase cases[] = {
        {"another type", [](auto& f) { SetValue(f.Tree().Item(0), OidData); }, {"CmsStructureFailed"}},
        {"two SignedData", [](auto& f) { f.Tree().Item(1).AddCopy(f.SignedData()); }, {"CmsStructureFailed"}},
        {"signers not last", [](auto& f) { f.SignedData().AddChild("NULL"); }, {"CmsSignedDataStructureFailed"}},
        {"signer", [](auto& f) { f.Signers().AddChild("SEQUENCE"); }, {"CmsSignerInfoStructureFailed"}},
        {"attribute",
         [](auto& f) { f.Signer().Item("161").AddChild(DerSequence(DerOid("1.2.3"))); },
         {"CmsSignerInfoAttributeStructureFailed"}},
    };
    for (const auto& [name, edit, exceptions] : cases) {
        SCOPED_TRACE(name);
        TEditableFile file = Genuine();
        edit(file);
        EXPECT_FALSE(file.Report().WellFormed);
        EXPECT_EQ(file.Report().Exceptions(), exceptions);
    }
    EXPECT_EQ(TReportView(TXmlDoc(), {}).Status(), "CmsStructureFailed");
}

TEST_F(ReportSigners, RemembersASkippedSigner) {
    TEditableFile file = Complete(Signed(Ana, {.Arguments = {"-keyid"}}));
    const TReportView report = file.AddSignerOf(Genuine()).Report();
    EXPECT_TRUE(report.WellFormed);
    EXPECT_EQ(report.Status(), "CmsSignerInfoStructureFailed");
    EXPECT_EQ(report["Header\\SkippedSigners\\Position"], "0");
    EXPECT_EQ(report.Node("Signers").ChildCount(), 1);
    EXPECT_EQ(report.Verdict("Integrity"), "OK");
}

TEST_F(ReportSigners, TakesTheCertificateThatTheSignerNamed) {
    TEditableFile file = Complete(Signed(Ana, {.Arguments = {"-cades"}}));
    const TTestCertificate substitute = NewSigner("Eve", {.Serial = Ana.Serial});
    const TReportView report = file.AddCertificate(substitute.Der).Report();
    EXPECT_EQ(report.Status(), "OK");
    EXPECT_EQ(report.Signer().Peek("SignedAttributes\\SigningCertificate").Text(), Ana.Thumbprint);
    EXPECT_EQ(report.Entry(0).Peek("Header\\Hash").Text(), Ana.Thumbprint);
}

TEST_F(ReportSigners, ShowsTheAttributes) {
    const auto text = [](std::string_view value) { return DerOctetString(BytesToHex(value)); };
    const auto tool = [&text](TDerNode method) {
        return DerSequence(DerOid(OidSigningTool),
                           DerContext(text("Co"), text("Sign"), text("1"), text("2"), text("u")), std::move(method));
    };
    TEditableFile file = Genuine();
    const auto add = [&file](std::string_view type, TDerNode value) {
        file.SignedAttributes().AddChild(DerAttribute(type, std::move(value)));
    };
    add(OidSignaturePolicy, DerSequence(DerOid("1.2.1")));
    add(OidSignaturePolicy, DerSequence(DerOid("1.2.2"), DerSequence(DerAlgorithm(OidSha1), DerOctetString("AB"))));
    add(OidCommitmentType, DerSequence(DerOid("1.2.3")));
    add(OidCommitmentType, DerSequence(DerOid("1.2.4")));
    add(OidDocumentName, DerOctetString(StringToUtf16Hex("Ā契約.txt") + "0000"));
    add(OidDocumentDescription, DerOctetString(StringToUtf16Hex("ação 😀")));
    add(OidSigningToolAttribute, tool(DerNode("163", DerOid("1.2.5"), text("by hand"))));
    add(OidSigningToolAttribute, tool(nullptr));
    file.Signer().Item("161").AddChild(DerSequence(DerOid("1.2.6"), DerSet(DerNode("NULL"), DerOctetString("01"))));
    const TReportView report = file.Resign(Ana).Report();

    EXPECT_EQ(report.Status(), "OK");
    for (const auto& [path, expected] :
         std::initializer_list<std::pair<const char*, std::string_view>>{{"ContentType", OidData},
                                                                         {"{0:Policy}\\ID", "1.2.1"},
                                                                         {"{1:Policy}\\HashAlgorithm", OidSha1},
                                                                         {"{1:Policy}\\Hash", "AB"},
                                                                         {"{0:Commitment}", "1.2.3"},
                                                                         {"{1:Commitment}", "1.2.4"},
                                                                         {"CapicomDocumentDescription", "ação 😀"},
                                                                         {"SigningTool\\Company", "Co"},
                                                                         {"SigningTool\\URL", "u"},
                                                                         {"SigningTool\\Method", "1.2.5"},
                                                                         {"SigningTool\\Description", "by hand"},
                                                                         {"Attribute\\ID", OidSigningToolAttribute}}) {
        EXPECT_EQ(report.Signer().Peek("SignedAttributes").Peek(path).Text(), expected) << path;
    }
    EXPECT_EQ(SignedDocumentName(report.Node()), "Ā契約.txt");
    EXPECT_EQ(report.Signer().Peek("UnsignedAttributes\\Attribute\\Content").Text(), "0500040101");
}

TEST_F(ReportSigners, ComparesTheWholeRsaBlock) {
    const std::string key = PublicKeyText(*ParseDer(Ana.Der)).value_or("");
    const std::string digest = HashText(Text, TDigestKind::Sha1);
    const auto check = [&](const std::string& block) {
        const std::string signature = OpenSsl(
            {"pkeyutl", "-decrypt", "-inkey", Ana.KeyFile, "-pkeyopt", "rsa_padding_mode:none"}, HexToBytes(block));
        return CheckRsaSignature(BytesToHex(signature), key, digest, OidSha1);
    };
    const std::string info = "3021300906052B0E03021A05000414" + digest;
    const std::string shortBlock = "0001" + std::string(16, 'F') + "00" + info;
    EXPECT_EQ(check("0001" + std::string(180, 'F') + "00" + info), TStatus::OK);
    EXPECT_EQ(check(shortBlock + std::string(256 - shortBlock.size(), 'A')), TStatus::Failed);
    EXPECT_EQ(CheckRsaSignature("", key, digest, OidSha1), TStatus::SignatureUnrecognized);
    EXPECT_EQ(CheckRsaSignature("01", "AAAA", digest, OidSha1), TStatus::CryptError);
    EXPECT_EQ(BuildPkcs1Block("", digest, OidSha1), info);
    EXPECT_THAT(BuildPkcs1Block(key, std::string(2 * 105, '0'), OidSha1), testing::StartsWith("0001FFFFFFFFFF00"));
    EXPECT_EQ(BuildPkcs1Block(key, std::string(2 * 106, '0'), OidSha1), "");
}

TEST_F(ReportSigners, FailsWithoutTheCryptoLibrary) {
    const TCryptoLibrary missing("libmissing.so");
    const TReportView report = Genuine().Report();
    EXPECT_NE(report.Status(), "OK");
    EXPECT_EQ(report.Verdict("Status"), "CryptError");
    EXPECT_EQ(report.Verdict("ContentValidation"), "Failed");
}

}  // namespace
