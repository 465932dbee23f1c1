#pragma once

#include "signature/UnitOpenSSL/TCryptHash.h"
#include "tests/support/TReportTest.h"

/// Adds a timestamp authority, and ways to the tokens that an honest one would not give.
class TStampTest : public TReportTest {
protected:
    TTestCertificate NewClock(const TConfigLines& extensions) {
        return Pki.NewTimestamper("Clock", Ca, {.Extensions = extensions, .KeyFile = Clock.KeyFile});
    }

    TEditableFile Stamp(TEditableFile& file) { return TEditableFile(Pki.Stamp(file.Signature(), Clock)); }

    static void EditTstInfo(TEditableFile& token, const std::function<void(TXmlDoc&)>& edit) {
        const TDerNode info = NewXmlDocFromDer(DerValue(token.Content()));
        edit(*info);
        token.Content().SetAttributeText("Value", info->SaveToDer());
    }

    static void SetMoment(TEditableFile& token, TFromNow moment) {
        EditTstInfo(token, [moment](TXmlDoc& info) { info.Item(4).SetAttributeText("Value", MomentIn(moment)); });
    }

    static void Redigest(TEditableFile& token) {
        const std::string digest = HashText(DerText(token.Content()), TDigestKind::Sha256);
        token.Attribute(OidMessageDigest).Item("{1}\\{0}").SetAttributeText("Value", digest);
    }

    /// What the authority would have answered at another moment.
    std::string StampAt(TEditableFile& file, TFromNow moment) {
        TEditableFile token = Stamp(file);
        SetMoment(token, moment);
        Redigest(token);
        return token.Resign(Clock, "sha256").Der();
    }

    /// A token under a certificate that `openssl ts` would refuse to stamp with.
    std::string StampBy(TEditableFile& file, const TTestCertificate& clock) {
        TEditableFile token = Stamp(file);
        token.Attribute(OidSigningCertificate)
            .Item("{1}\\{0}\\{0}\\{0}\\{0}")
            .SetAttributeText("Value", clock.Thumbprint);
        return token.AddCertificate(clock.Der).Resign(clock, "sha256").Der();
    }

    TTestCertificate Clock = Pki.NewTimestamper("Clock", Ca, {.KeyBits = 1024});
};
