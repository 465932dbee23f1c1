#include "signature/UnitAsn1/Templates.h"
#include "signature/UnitOID.h"
#include "signature/cms/Merge.h"
#include "tests/signature/cms/TSigningTest.h"

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using TTexts = std::vector<std::string>;

TTexts NamesIn(const TXmlDoc& node) {
    TTexts names;
    for (const TXmlDoc& child : node.Children()) {
        names.push_back(child.Name());
    }
    return names;
}

TTexts CrlsIn(const TXmlDoc& tree) {
    TTexts crls;
    for (const TXmlDoc& crl : TSignedDataFields(tree).Crls.Children()) {
        crls.push_back(HexToBytes(DerOf(crl)));
    }
    return crls;
}

std::string WithBrokenSignature(std::string der) {
    der.back() ^= 1;
    return der;
}

class Merge : public TSigningTest {
protected:
    int Add(std::string_view other) { return MergeSignedData(*File, *ReadDerBytes(other), &Log); }
    int Download(std::string_view other) { return MergeDownload(*File, *ReadDerBytes(other), &Log); }

    TDerNode File = ReadDerBytes(Pki.Sign("text", Ana));
    TXmlDoc Log;
};

TEST_F(Merge, CoSignsWhatOthersSigned) {
    const std::string twoPrimeKey = Pki.NewFile(OpenSsl({"genrsa", "2048"}));  // GnuTLS signs with no other
    const TTestCertificate bruno = Pki.NewSigner("Bruno", Root, {.KeyFile = twoPrimeKey});
    const std::string byGnuTls =
        OutputOf({"certtool", "--p7-sign", "--p7-time", "--hash=SHA384", "--outder", "--load-privkey", bruno.KeyFile,
                  "--load-certificate", bruno.File, "--infile", Pki.NewFile("text")});
    for (const auto& [theirs, algorithms] : {std::pair(Pki.Sign("text", bruno), 1),
                                             {Pki.Sign("text", bruno, {.Digest = "sha256"}), 2},
                                             {Pki.Sign("text", bruno, {.Arguments = {"-stream"}}), 1},
                                             {byGnuTls, 2}}) {
        const TDerNode theirsFirst = ReadDerBytes(theirs);
        const TDerNode oursFirst = Sign({.Content = "text"});
        EXPECT_GE(MergeSignedData(*theirsFirst, *oursFirst), 2);
        EXPECT_EQ(MergeSignedData(*oursFirst, *ReadDerBytes(theirs)), 2);
        for (const TXmlDoc* merged : {theirsFirst.get(), oursFirst.get()}) {
            EXPECT_EQ(TSignedDataFields(*merged).SignerInfos.ChildCount(), 2);
            EXPECT_EQ(TSignedDataFields(*merged).DigestAlgorithms.ChildCount(), algorithms);
            ExpectOpenSslAccepts(*merged, "text");
        }
        ExpectGnuTlsAccepts(*oursFirst);
    }
}

TEST_F(Merge, IntoItselfDoublesOnlyTheSigners) {
    ASSERT_EQ(Add(Pki.Crl(Root)), 1);
    EXPECT_EQ(MergeSignedData(*File, *File, &Log), 1);
    EXPECT_EQ(MergeSignedData(*File, *File, &Log), 2);
    EXPECT_THAT(NamesIn(Log), ElementsAre("AddCRL", "AddSignature", "AddSignature", "AddSignature"));
    ExpectOpenSslAccepts(*File, "text");
}

TEST_F(Merge, MakesRoomForCertificatesAndCrls) {
    const TTestCertificate bruno =
        Pki.NewSigner("Bruno", Root, {.MoreExtensions = {"crlDistributionPoints=URI:http://ca.invalid/root.crl"}});
    File = ReadDerBytes(Pki.Sign("text", bruno, {.WithIssuers = false, .Arguments = {"-nocerts"}}));
    EXPECT_EQ(Add(Pki.Crl(Root, {.ThisUpdate = -1h})), 1);
    EXPECT_TRUE(MatchTemplate(*File, {TTemplate::SignedDataWithCrls}));
    EXPECT_EQ(Add(bruno.Der), 1);
    EXPECT_EQ(Add(bruno.Der), 0);
    EXPECT_TRUE(MatchTemplate(*File, {TTemplate::SignedDataWithBoth}));
    ExpectOpenSslAccepts(*File, "text", {"-crl_check"});

    ASSERT_THAT(NamesIn(Log), ElementsAre("AddCRL", "AddCertificate"));
    EXPECT_EQ(DerOf(Log.Peek("AddCertificate\\Subject\\{0}")),
              DerOf(TCertificateFields(*ReadDerBytes(bruno.Der)).Subject));
    EXPECT_EQ(Log.Peek("AddCertificate\\Resources\\CRL").PeekAttributeText("URL"), "http://ca.invalid/root.crl");
}

TEST_F(Merge, KeepsTheNewestCrlOfEachIssuer) {
    const std::string older = Pki.Crl(Root, {.ThisUpdate = 1h});
    const std::string newer = Pki.Crl(Root, {.ThisUpdate = 2h});
    const std::string foreign = Pki.Crl(Pki.NewRoot("Other", {.KeyFile = Root.KeyFile}));
    for (const auto& [crl, changes] : {std::pair(older, 1), {foreign, 1}, {newer, 1}, {newer, 0}, {older, 0}}) {
        EXPECT_EQ(Add(crl), changes);
    }
    EXPECT_THAT(CrlsIn(*File), ElementsAre(newer, foreign));

    ASSERT_THAT(NamesIn(Log), ElementsAre("AddCRL", "AddCRL", "UpdateCRL"));
    EXPECT_EQ(DerOf(Log.Peek("UpdateCRL\\Issuer\\{0}")), DerOf(TCrlFields(*ReadDerBytes(newer)).Issuer));
    EXPECT_EQ(Log.Peek("UpdateCRL\\OldMoment").Text(), Log.Peek("{0}\\Moment").Text());
    EXPECT_EQ(Log.Peek("UpdateCRL\\NewMoment").Text(), DerValue(TCrlFields(*ReadDerBytes(newer)).ThisUpdate));
}

TEST_F(Merge, KeepsTheCrlsOfBothKeysOfARenewedIssuer) {
    const TTestCertificate renewed = Pki.NewRoot("Root");
    for (const TTexts& certificates : {TTexts{Root.Der, renewed.Der}, TTexts{Root.Der}, TTexts{}}) {
        SCOPED_TRACE(certificates.size());
        // Without a certificate, only the key identifier tells the two apart.
        const TConfigLines extensions(certificates.empty() ? 1 : 0, "authorityKeyIdentifier=keyid:always");
        const std::string ofOldKey = Pki.Crl(Root, {.ThisUpdate = 1h, .Extensions = extensions});
        const std::string ofNewKey = Pki.Crl(renewed, {.ThisUpdate = 3h, .Extensions = extensions});
        const std::string laterOfOldKey = Pki.Crl(Root, {.ThisUpdate = 2h, .Extensions = extensions});
        File = ReadDerBytes(Pki.Sign("text", Ana, {.WithIssuers = false}));
        for (const std::string& certificate : certificates) {
            EXPECT_EQ(Add(certificate), 1);
        }
        EXPECT_EQ(Add(ofOldKey), 1);
        EXPECT_EQ(Add(ofNewKey), 1);
        EXPECT_EQ(Add(laterOfOldKey), 1);
        EXPECT_THAT(CrlsIn(*File), ElementsAre(laterOfOldKey, ofNewKey));
    }
}

TEST_F(Merge, APartialCrlDoesNotReplaceTheWholeOne) {
    const TTexts crls{
        Pki.Crl(Root, {.ThisUpdate = 1h}),
        Pki.Crl(Root, {.ThisUpdate = 2h, .Extensions = {"issuingDistributionPoint=critical,onlyCA:TRUE"}}),
        Pki.Crl(Root, {.ThisUpdate = 3h, .Extensions = {"2.5.29.27=critical,ASN1:INTEGER:1"}})};
    for (const std::string& crl : crls) {
        EXPECT_EQ(Add(crl), 1);
    }
    EXPECT_EQ(CrlsIn(*File), crls);
}

TEST_F(Merge, AForgedCrlNeverReplacesAGenuineOne) {
    const std::string genuine = Pki.Crl(Root, {.ThisUpdate = 1h});
    const std::string forged = WithBrokenSignature(Pki.Crl(Root, {.ThisUpdate = 2h}));
    EXPECT_EQ(Download(genuine), 1);
    EXPECT_EQ(Download(forged), 0);
    EXPECT_THAT(CrlsIn(*File), ElementsAre(genuine));
    Add(forged);
    EXPECT_EQ(CrlsIn(*File).front(), genuine);
}

TEST_F(Merge, ADownloadGivesOnlyCertificatesAndCrls) {
    const TTestCertificate other = Pki.NewRoot("Other");
    const std::string crl = Pki.NewFile(Pki.Crl(other));
    const std::string bundle =
        OpenSsl({"crl2pkcs7", "-inform", "DER", "-in", crl, "-certfile", other.File, "-outform", "DER"});
    EXPECT_EQ(Add(bundle), 0);
    EXPECT_EQ(Download(bundle), 2);
    EXPECT_EQ(Download(Pki.Sign("text", Pki.NewSigner("Mallory", other))), 1);
    EXPECT_THAT(NamesIn(Log), ElementsAre("AddCertificate", "AddCRL", "AddCertificate"));
    EXPECT_EQ(TSignedDataFields(*File).SignerInfos.ChildCount(), 1);
}

TEST_F(Merge, LeavesTheFileAloneWhenEitherSideIsUnfit) {
    const std::string whole = HexToBytes(DerOf(*File));
    const std::string crl = Pki.Crl(Root);
    const std::string cut = whole.substr(0, whole.size() - 1);
    const std::string detached = Pki.Sign("text", Ana, {.Detached = true});
    for (const auto& [file, other] :
         std::vector<std::pair<std::string, std::string>>{{whole, detached},
                                                          {whole, cut},
                                                          {whole, crl.substr(0, crl.size() - 1)},
                                                          {whole, ""},
                                                          {detached, whole},
                                                          {cut, crl},
                                                          {Ana.Der, whole}}) {
        File = ReadDerBytes(file);
        EXPECT_EQ(Add(other), 0);
        EXPECT_EQ(Download(other), 0);
        EXPECT_EQ(DerOf(*File), BytesToHex(file));
    }
    EXPECT_THAT(NamesIn(Log), IsEmpty());
}

TEST_F(Merge, GivesTimestampsToTheLastSigner) {
    const TTestCertificate authority = Pki.NewTimestamper("Clock", Root);
    ASSERT_EQ(MergeSignedData(*File, *Sign({.Content = "text"})), 1);
    const std::string signature = DerText(TSignedDataFields(*File).SignerInfos.Peek(1).Peek(-1));
    const TTexts tokens{Pki.Stamp(signature, authority), Pki.Stamp(signature, authority, {.Digest = "sha256"})};
    std::string der = DerOf(*File);
    for (const std::string& token : tokens) {
        ASSERT_TRUE(AddTimestampTokenToDer(der, BytesToHex(token)));
    }

    File = ReadDer(der);
    const TSignedDataFields fields(*File);
    const auto attribute = [](const std::string& token) {
        return DerAttribute(OidTimestampToken, ReadDerBytes(token));
    };
    EXPECT_EQ(fields.SignerInfos.Peek(0).Peek(-1).Name(), "OCTETSTRING");
    EXPECT_EQ(DerOf(fields.SignerInfos.Peek(1).Peek(-1)),
              DerOf(*DerNode("161", attribute(tokens[0]), attribute(tokens[1]))));
    EXPECT_EQ(fields.Certificates.ChildCount(), 3);
    EXPECT_EQ(DerOf(fields.Certificates.Peek(-1)), BytesToHex(authority.Der));
    ExpectOpenSslAccepts(*File, "text");
}

TEST_F(Merge, ATimestampNeedsASignerAndAToken) {
    const std::string file = DerOf(*File);
    const std::string certificate = BytesToHex(Ana.Der);
    for (const auto& [before, token] :
         {std::pair(file, certificate), {file, ""}, {file, file.substr(0, file.size() - 2)}, {certificate, file}}) {
        std::string der = before;
        EXPECT_FALSE(AddTimestampTokenToDer(der, token));
        EXPECT_EQ(der, before);
    }
}

TEST_F(Merge, DetachesTheContent) {
    File = ReadDerBytes(Pki.Sign("text", Ana, {.Arguments = {"-stream"}}));
    EXPECT_TRUE(DetachSignedContent(*File));
    EXPECT_FALSE(DetachSignedContent(*File));
    EXPECT_EQ(Pki.Verify(HexToBytes(DerOf(*File)), Root).Output, "");
    ExpectOpenSslAccepts(*File, "text", {"-content", Pki.NewFile("text")});
}

}  // namespace
