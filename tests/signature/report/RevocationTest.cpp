#include "tests/support/TReportTest.h"

using testing::ElementsAre;

namespace {

class ReportRevocation : public TReportTest {
protected:
    TReportView WithLists(const TWords& crls) { return WithLists(crls, Ana); }

    TReportView WithLists(const TWords& crls, const TTestCertificate& signer) {
        TEditableFile file = Signed(signer);
        for (const std::string& crl : crls) {
            file.AddCrl(crl);
        }
        return file.AddCrl(RootCrl).Report();
    }

    /// A list of the authority's with one more extension.
    std::string ListWith(std::string_view type, const TDerNode& value) {
        const TDerNode crl = ParseDer(CaCrl);
        crl->Item("{0}\\CONTEXT\\{0}")
            .AddChild(DerSequence(DerOid(type), DerLeaf("BOOLEAN", "1"), DerOctetString(value->SaveToDer())));
        return Reissued(*crl, Ca);
    }

    static std::string RevocationOf(const TReportView& report) {
        return report.Entry(0).Peek("Revocation\\Status").Text();
    }
};

TEST_F(ReportRevocation, JudgesTheListAtTheSigningMoment) {
    const std::string revokes = Pki.Crl(Ca, {.Revoked = {{"01"}, {Ana.Serial}, {"7FFFFFFFFFFF"}}});
    const struct {
        const char* Name;
        TWords Lists;
        const char* Revocation;
        TWords Exceptions;
    } cases[] = {
        {"others revoked", {Pki.Crl(Ca, {.Revoked = {{"01"}, {Ca.Serial}}})}, "OK", {}},
        {"revoked before", {revokes}, "Revocated", {"CertificateRevocationConstraint"}},
        {"revoked by a list older than the signature",
         {Pki.Crl(Ca, {.Revoked = {{Ana.Serial, -2 * Day}}, .ThisUpdate = -Day})},
         "Revocated",
         {"CertificateRevocationConstraint"}},
        {"revoked after", {Pki.Crl(Ca, {.Revoked = {{Ana.Serial, Day}}, .ThisUpdate = 2 * Day})}, "Revocated", {}},
        {"older than the signature", {Pki.Crl(Ca, {.ThisUpdate = -Day})}, "OldCRL", {"CertificateRevocationOldCRL"}},
        {"lapsed",
         {Pki.Crl(Ca, {.ThisUpdate = -2 * Day, .NextUpdate = -Day})},
         "OldCRL2",
         {"CertificateRevocationOldCRL"}},
        {"none", {}, "RevocationListNotFound", {"RevocationListNotFound"}},
        {"forged", {WithSpoiltSignature(CaCrl)}, "RevocationListInvalid", {"RevocationListInvalid"}},
        {"a newer forged one beside it",
         {revokes, WithSpoiltSignature(Pki.Crl(Ca, {.ThisUpdate = Day}))},
         "Revocated",
         {"CertificateRevocationConstraint"}},
        {"an older one before it",
         {revokes, Pki.Crl(Ca, {.ThisUpdate = std::chrono::minutes(30)})},
         "Revocated",
         {"CertificateRevocationConstraint"}},
    };
    for (const auto& [name, lists, revocation, exceptions] : cases) {
        SCOPED_TRACE(name);
        const TReportView report = WithLists(lists);
        EXPECT_EQ(RevocationOf(report), revocation);
        EXPECT_EQ(report.Exceptions(), exceptions);
    }
    EXPECT_NEAR(TextToDateTime(WithLists({revokes}).Entry(0).Peek("Revocation\\Moment").Text()), Now() - 1, 0.01);
}

TEST_F(ReportRevocation, FailsARevokedAuthority) {
    TEditableFile file = Signed(Ana);
    const TReportView report = file.AddCrl(CaCrl).AddCrl(Pki.Crl(Root, {.Revoked = {{Ca.Serial}}})).Report();
    EXPECT_THAT(report.Exceptions(), ElementsAre("CertificateRevocationConstraint"));
    EXPECT_EQ(report.Entry(1).Peek("Revocation\\Status").Text(), "Revocated");
}

TEST_F(ReportRevocation, TellsADecimalSerialNumberFromTheSameDigitsInHexadecimal) {
    const TTestCertificate bob = NewSigner("Bob", {.Serial = "174876E800"});  // 100000000000
    EXPECT_EQ(RevocationOf(WithLists({Pki.Crl(Ca, {.Revoked = {{"100000000000"}}})}, bob)), "OK");
    EXPECT_EQ(RevocationOf(WithLists({Pki.Crl(Ca, {.Revoked = {{bob.Serial}}})}, bob)), "Revocated");
}

TEST_F(ReportRevocation, TakesNoComfortFromAListThatIsNotAboutTheCertificate) {
    const TTestCertificate bob =
        NewSigner("Bob", {.MoreExtensions = {"crlDistributionPoints=URI:http://ca.invalid/1"}});
    const auto primitive = [](int tag, std::string_view hex) {
        TDerNode node = DerLeaf("ENTITY", hex);
        node->SetAttributeText("Tag", std::to_string(tag));
        return node;
    };
    const auto scoped = [this](TDerNode field) { return ListWith("2.5.29.28", DerSequence(std::move(field))); };
    const auto publishedAt = [&](std::string_view url) {
        return scoped(DerContext(DerContext(primitive(0x86, BytesToHex(url)))));
    };
    for (const auto& [name, list, revocation] :
         {std::tuple{"its own part", publishedAt("http://ca.invalid/1"), "OK"},
          std::tuple{"users", scoped(primitive(0x81, "FF")), "OK"},
          std::tuple{"another part", publishedAt("http://ca.invalid/2"), "RevocationListNotFound"},
          std::tuple{"authorities", scoped(primitive(0x82, "FF")), "RevocationListNotFound"},
          std::tuple{"one reason", scoped(primitive(0x83, "0640")), "RevocationListNotFound"},
          std::tuple{"changes", ListWith("2.5.29.27", DerLeaf("INTEGER", "1")), "RevocationListNotFound"}}) {
        EXPECT_EQ(RevocationOf(WithLists({list}, bob)), revocation) << name;
    }
}

TEST_F(ReportRevocation, KeepsTheFirstProblemInASharedEntryAndTheVerdictWithEachSigner) {
    TEditableFile file = Genuine();
    const TReportView report = Dated(file, Day).AddSignerOf(Genuine()).Report();
    EXPECT_EQ(report.Entry(0, 1).Peek("Revocation\\Status").Text(), "OldCRL");
    EXPECT_EQ(report.Verdict("ChainValidation", 0), "CertificateRevocationOldCRL");
    EXPECT_EQ(report.Verdict("ChainValidation", 1), "OK");
}

}  // namespace
