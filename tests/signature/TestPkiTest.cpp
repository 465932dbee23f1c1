#include <gmock/gmock.h>

#include "tests/support/TTestPki.h"

using testing::HasSubstr;

namespace {

// Other tests trust this fixture to give what they ask for, and would pass for the wrong reason if it did not.
TEST(TestPki, MakesWhatOpenSslAcceptsAndRevokesWhatItIsTold) {
    TTestPki pki;
    const auto root = pki.NewRoot("/C=BR/O=Morvanta/CN=Raiz");
    const auto ca = pki.NewCa("Autoridade", root, {.MoreExtensions = {"basicConstraints=critical,CA:true,pathlen:0"}});
    const auto signer = pki.NewSigner("João", ca);
    EXPECT_THAT(OpenSsl({"x509", "-in", ca.File, "-text"}), HasSubstr("pathlen:0"));
    EXPECT_EQ(pki.Verify(pki.Sign("content", signer), root).Output, "content");
    EXPECT_EQ(pki.VerifyStamp(pki.Stamp("data", pki.NewTimestamper("Clock", ca)), "data", root).Status, 0);

    const std::string crl = pki.Crl(ca, {.Revoked = {{signer.Serial}}, .ThisUpdate = -std::chrono::hours(1)});
    const auto checked = RunCommand({"openssl", "verify", "-crl_check", "-CAfile", signer.IssuersFile, "-CRLfile",
                                     pki.NewFile(OpenSsl({"crl", "-inform", "DER"}, crl)), signer.File});
    EXPECT_THAT(checked.Errors, HasSubstr("certificate revoked"));
}

}  // namespace
