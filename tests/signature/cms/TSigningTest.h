#pragma once

#include <gmock/gmock.h>

#include "core/UnitEncode/Hex.h"
#include "signature/TSignatureEngine.h"
#include "signature/UnitAsn1/Der.h"
#include "signature/UnitAsn1/Nodes.h"
#include "signature/UnitAsn1/Structures.h"
#include "signature/cms/SigningRequest.h"
#include "tests/support/TScriptedPrompts.h"
#include "tests/support/TTestPki.h"

/// A user with one signing certificate, and two verifiers that we did not write.
class TSigningTest : public testing::Test {
protected:
    TSigningTest() { Pki.InstallPersonal(Ana); }

    /// Ana's signature; a nameless node when signing fails.
    TDerNode Sign(TSignRequest request) const {
        request.CertificateCode = Ana.Thumbprint;
        return ReadDer(BuildSignRequest(std::move(request)).value_or(""));
    }

    void ExpectOpenSslAccepts(const TXmlDoc& tree, const std::string& content, const TCommand& arguments = {}) {
        const TCommandResult result = Pki.Verify(HexToBytes(DerOf(tree)), Root, arguments);
        EXPECT_EQ(result.Status, 0) << result.Errors;
        EXPECT_EQ(result.Output, content);
    }

    /// It checks every signer.
    void ExpectGnuTlsAccepts(const TXmlDoc& tree) {
        const TCommandResult result =
            RunCommand({"certtool", "--p7-verify", "--verify-allow-broken", "--inder", "--load-ca-certificate",
                        Root.File, "--infile", Pki.NewFile(HexToBytes(DerOf(tree)))});
        EXPECT_EQ(result.Status, 0) << result.Output << result.Errors;
    }

    TScriptedPrompts Prompts;
    TSignatureEngine Engine;
    TTestPki Pki;
    TTestCertificate Root = Pki.NewRoot("Root");
    TTestCertificate Ana = Pki.NewSigner("Ana", Root);
};
