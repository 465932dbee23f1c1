#include <algorithm>

#include "signature/UnitOID.h"
#include "tests/signature/cms/TSigningTest.h"
#include "tests/support/TFakeClock.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using SigningRequest = TSigningTest;

const TXmlDoc& SignerOf(const TXmlDoc& tree) {
    return TSignedDataFields(tree).SignerInfos.Peek(0);
}

/// The DER of the first value of each signed attribute of that type.
std::vector<std::string> ValuesOf(const TXmlDoc& tree, std::string_view type) {
    std::vector<std::string> values;
    for (const TXmlDoc& attribute : SignerOf(tree).Peek(3).Children()) {
        if (DerValue(attribute.Peek(0)) == type) {
            values.push_back(DerOf(attribute.Peek(1).Peek(0)));
        }
    }
    return values;
}

TSignRequest WithEveryAttribute() {
    return {.Content = "contract",
            .Policy = "1.2.3,1.2.4,abcd",
            .Commitment = "1.2.6,1.2.5",
            .DocumentName = "a\u0416\U0001F600",
            .DocumentDescription = "ab",
            .ExtraAttributes = {"1.2.7,0c0161",
                                EncodeSigningToolAttribute({"1.2.8", "c", "p", "v", "r", "", "1.2.9", "m"})}};
}

TEST_F(SigningRequest, OthersAcceptASignatureWithEveryAttribute) {
    const TDerNode tree = Sign(WithEveryAttribute());
    ExpectOpenSslAccepts(*tree, "contract");
    ExpectGnuTlsAccepts(*tree);
    EXPECT_THAT(Prompts.Messages, IsEmpty());
}

TEST_F(SigningRequest, WritesEachAttributeInDerOrder) {
    TFakeClock clock;
    clock.Bias = 180;
    const TDerNode tree = Sign(WithEveryAttribute());
    EXPECT_THAT(ValuesOf(*tree, OidSigningTime), ElementsAre("170D" + BytesToHex("240305170709Z")));
    EXPECT_THAT(ValuesOf(*tree, OidSignaturePolicy), ElementsAre("301206022A03300C300606022A0405000402ABCD"));
    EXPECT_THAT(ValuesOf(*tree, OidCommitmentType), ElementsAre("300406022A05", "300406022A06"));
    EXPECT_THAT(ValuesOf(*tree, OidDocumentName), ElementsAre("0408610016043DD800DE"));
    EXPECT_THAT(ValuesOf(*tree, OidDocumentDescription), ElementsAre("040461006200"));
    EXPECT_THAT(ValuesOf(*tree, OidSigningCertificate), ElementsAre("301A301830160414" + Ana.Thumbprint));
    EXPECT_THAT(ValuesOf(*tree, "1.2.7"), ElementsAre("0C0161"));
    EXPECT_THAT(ValuesOf(*tree, OidSigningToolAttribute),
                ElementsAre("301D06022A08A00E0401630401700401760401720400A30706022A0904016D"));
    EXPECT_TRUE(std::ranges::is_sorted(SignerOf(*tree).Peek(3).Children(), {}, DerOf));
}

TEST_F(SigningRequest, ABareRequestNodeHasDefaults) {
    TXmlDoc request("SIGNEDDATA");
    request.SetAttributeText("CertificateCode", Ana.Thumbprint);
    request.SetAttributeText("ATTRIBUTE.x", "1.2.7,0500");
    const TDerNode tree = ReadDer(DerOf(*DerSequence(DerCopy(request))));
    const TSignedDataFields fields(tree->Peek(0));

    EXPECT_EQ(DerValue(fields.Version), "1");
    EXPECT_EQ(DerOf(fields.DigestAlgorithms), DerOf(*DerSet(DerAlgorithm(OidSha1))));
    EXPECT_EQ(DerValue(fields.EncapsulatedContent.Peek(0)), OidData);
    EXPECT_EQ(DerOf(fields.Certificates.Peek(0)) + DerOf(fields.Certificates.Peek(1)), BytesToHex(Ana.Der + Root.Der));
    EXPECT_EQ(SignerOf(tree->Peek(0)).Peek(3).ChildCount(), 5);
    EXPECT_EQ(ValuesOf(tree->Peek(0), OidSigningTime).size(), 1U);
    ExpectOpenSslAccepts(tree->Peek(0), "");
}

TEST_F(SigningRequest, ChoosesTheDigest) {
    for (const auto& [asked, used] :
         {std::pair(OidMd4, OidMd4), {OidMd5, OidMd5}, {DigestOidOf(TDigestKind::Sha256), OidSha1}}) {
        SCOPED_TRACE(asked);
        const TDerNode tree = Sign({.Content = "00FF1a", .Binary = true, .Hash = std::string(asked)});
        EXPECT_EQ(DerOf(SignerOf(*tree).Peek(2)), DerOf(*DerAlgorithm(used)));
        // OpenSSL 3.0 expects a wrong identifier inside an MD4 signature, so there it checks the digest alone.
        ExpectOpenSslAccepts(*tree, HexToBytes("00FF1A"), used == OidMd4 ? TCommand{"-no_attr_verify"} : TCommand{});
    }
}

TEST_F(SigningRequest, SignsDetachedContentOfAnotherType) {
    const TDerNode tree =
        Sign({.ContentType = "1.2.3", .Content = "text", .Policy = "1.2.4", .SigningTime = false, .Detached = true});
    EXPECT_EQ(DerValue(TSignedDataFields(*tree).Version), "3");
    EXPECT_EQ(DerOf(TSignedDataFields(*tree).EncapsulatedContent), "300406022A03");
    EXPECT_THAT(ValuesOf(*tree, OidSignaturePolicy), ElementsAre("300406022A04"));
    EXPECT_THAT(ValuesOf(*tree, OidSigningTime), IsEmpty());
    ExpectOpenSslAccepts(*tree, "text", {"-content", Pki.NewFile("text")});
}

TEST_F(SigningRequest, AFileWithItsPasswordWinsOverTheCode) {
    const TTestCertificate bruno = Pki.NewSigner("Bruno", Root);
    TXmlDoc request("SIGNEDDATA");
    request.SetAttributeText("CertificateCode", Ana.Thumbprint);
    request.SetAttributeText("CertificateFileName", Pki.Pkcs12File(bruno, "secret"));
    for (const auto& [password, signer] : {std::pair("secret", bruno.Der), {"", Ana.Der}, {"wrong", ""}}) {
        request.SetAttributeText("CertificateFilePwd", password);
        const TDerNode tree = ReadDer(request.SaveToDer());
        EXPECT_EQ(DerOf(TSignedDataFields(*tree).Certificates.Peek(0)), BytesToHex(signer)) << password;
    }
}

TEST_F(SigningRequest, FailsRatherThanSignSomethingMalformed) {
    const TTestCertificate versionOne = Pki.NewSigner("Old", Root, {.Extensions = TConfigLines()});
    Pki.InstallPersonal(versionOne);
    const std::string& code = Ana.Thumbprint;
    for (const TSignRequest& request : std::vector<TSignRequest>{
             {.CertificateCode = Root.Thumbprint},
             {.CertificateCode = versionOne.Thumbprint},
             {.CertificateCode = code, .Policy = "1.2.3,1.2.4"},
             {.CertificateCode = code, .Policy = "1.2.3,1.2.4,AB,CD"},
             {.CertificateCode = code, .ExtraAttributes = {"1.2.7"}},
             {.CertificateCode = code, .ExtraAttributes = {"1.2.7,0405AB"}},
             {.CertificateCode = code, .ExtraAttributes = {"1.2.7,0401XY"}},
         }) {
        EXPECT_EQ(BuildSignRequest(request), std::nullopt);
    }
    EXPECT_THAT(Prompts.Messages, IsEmpty());
}

TEST_F(SigningRequest, AsksOnceForThePassphraseAndFailsWithoutIt) {
    Pki.InstallPersonal(Ana, "secret");
    Prompts.Secrets = {"secret"};
    ExpectOpenSslAccepts(*Sign({.Content = "text"}), "text");
    EXPECT_EQ(Prompts.SecretQuestions.size(), 1U);
    EXPECT_EQ(Sign({.Content = "text"})->Name(), "");
}

}  // namespace
