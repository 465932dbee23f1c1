#include <gtest/gtest.h>

#include "core/UnitEncode/Hex.h"
#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitUtils/Strings.h"
#include "platform/system/Files.h"
#include "signature/TSignatureEngine.h"
#include "tests/support/TTestPki.h"

namespace {

TEST(SignatureEngine, LetsTheCoreEncodeDerAsADocument) {
    const TSignatureEngine engine;
    EXPECT_EQ(EncodeString(HexToBytes("020107"), TEncoding::Asn1), "asn1:/<INTEGER Value=\"7\"/>\r\n");
    EXPECT_EQ(DecodeText("<WHAT/>", TEncoding::Asn1Document), std::nullopt);

    TTestPki pki;
    const std::string file = pki.Sign("text", pki.NewRoot("Root"), {.Arguments = {"-stream"}});
    EXPECT_EQ(DecodeText(EncodeString(file, TEncoding::Asn1), TEncoding::Detect), file);
    EXPECT_EQ(DecodeText(EncodeString(file, TEncoding::Asn1Document), TEncoding::Asn1Document), file);
}

TEST(SignatureEngine, DecodingADocumentNeverSigns) {
    const TSignatureEngine engine;
    TTestPki pki;
    const TTestCertificate signer = pki.NewRoot("Root");
    pki.InstallPersonal(signer);
    TXmlDoc tree("SEQUENCE");
    tree.AddChild("SIGNEDDATA").SetAttributeText("CertificateCode", signer.Thumbprint);
    EXPECT_NE(tree.SaveToDer(), "3000");
    EXPECT_EQ(DecodeText(tree.SaveToString(), TEncoding::Asn1Document), std::nullopt);
}

TEST(SignatureEngine, LetsTheCoreFindAnOverrideFileByTheDigestOfItsName) {
    const std::string digest = OutputOf({"md5sum"}, "EG_TXT_GREETING.res").substr(0, 32);
    ASSERT_TRUE(ReplaceFile(UpperCase(digest), "Hello"));
    const TResourceCenter resources;
    EXPECT_EQ(resources.GetText("Greeting", "eg"), "");

    const TSignatureEngine engine;
    EXPECT_EQ(resources.GetText("Greeting", "eg"), "Hello");
}

}  // namespace
