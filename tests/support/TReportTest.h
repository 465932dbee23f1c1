#pragma once

#include <chrono>
#include <functional>

#include <gmock/gmock.h>

#include "core/UnitEncode/Hex.h"
#include "signature/TSignatureEngine.h"
#include "signature/UnitOID.h"
#include "tests/support/TEditableFile.h"

/// A root, an authority under it, and Ana, who signs. All that is genuine here is made by `openssl`.
class TReportTest : public testing::Test {
protected:
    static constexpr std::chrono::days Day{1};
    static inline const std::string Text = "Pay 100 to Bob.";

    /// With the issuers' certificates, and no CRL.
    TEditableFile Signed(const TTestCertificate& signer, const TCmsOptions& options = {}) {
        return TEditableFile(Pki.Sign(Text, signer, options));
    }

    /// With all that it needs to be valid, when the signer's issuer is the authority.
    TEditableFile Complete(TEditableFile file) { return std::move(file.AddCrl(RootCrl).AddCrl(CaCrl)); }
    TEditableFile Genuine() { return TEditableFile(GenuineDer); }

    /// Another signer under the authority. Sharing a key saves making one.
    TTestCertificate NewSigner(const std::string& name, TCertificateOptions options = {}) {
        options.KeyFile = Ana.KeyFile;
        return Pki.NewSigner(name, Ca, options);
    }

    /// Has Ana claim another signing time.
    TEditableFile& Dated(TEditableFile& file, TFromNow moment) {
        file.Attribute(OidSigningTime).Item("{1}\\{0}").SetAttributeText("Value", MomentIn(moment));
        return file.Resign(Ana);
    }

    TSignatureEngine Engine;
    TTestPki Pki;
    TTestCertificate Root = Pki.NewRoot("Root", {.KeyBits = 1024});
    TTestCertificate Ca = Pki.NewCa("Authority", Root, {.KeyBits = 1024});
    TTestCertificate Ana = Pki.NewSigner("/C=BR/O=Morvanta/CN=Ana", Ca, {.KeyBits = 1024});
    std::string RootCrl = Pki.Crl(Root);
    std::string CaCrl = Pki.Crl(Ca);
    std::string GenuineDer = Complete(Signed(Ana)).Der();
};

/// A change to a file, and the words that it must lead to.
struct TEditCase {
    const char* Name;
    std::function<void(TEditableFile&)> Edit;
    TWords Exceptions;
};
