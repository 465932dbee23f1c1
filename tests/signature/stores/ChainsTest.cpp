#include "core/UnitEncode/Base64.h"
#include "tests/signature/stores/TStoresTest.h"

namespace {

class StoreChains : public TStoresTest {
protected:
    static std::vector<std::string> ChainOf(const TTestCertificate& end) {
        TXmlDoc chain;
        EXPECT_TRUE(BuildChain(*Describe({{"Data", EncodeBase64(end.Der)}}), &chain));
        std::vector<std::string> thumbprints;
        for (const std::string& data : Column(chain, "Data")) {
            thumbprints.push_back(TCertificate(DecodeBase64(data)).Thumbprint());
        }
        return thumbprints;
    }
};

TEST_F(StoreChains, WithoutATargetTheChainGoesIntoTheDescriptor) {
    const auto descriptor = ByCode(Ana);
    EXPECT_FALSE(BuildChain(*descriptor));
    Pki.InstallPersonal(Ana, "locked");

    ASSERT_TRUE(BuildChain(*descriptor));
    TXmlDoc chain;
    chain.LoadFromString(descriptor->PeekAttributeText("Chain"));
    EXPECT_EQ(chain.Name(), "Chain");
    EXPECT_THAT(Column(chain, "Name"), ElementsAre("Ana", "Root"));
    EXPECT_THAT(Prompts.SecretQuestions, IsEmpty());
}

TEST_F(StoreChains, GrowAsFarAsTheStoresReachWhateverTheIssuersRights) {
    const auto upper = Pki.NewCa("Upper", Root, {.To = -std::chrono::days(1), .Digest = "md4"});
    const auto lower = Pki.NewSigner("No authority", upper);
    const auto end = Pki.NewSigner("End", lower, {.KeyFile = Ana.KeyFile});
    EXPECT_THAT(ChainOf(end), ElementsAre(end.Thumbprint));

    Pki.Install(lower, "Other People");
    Pki.Install(upper, "ROOT");
    EXPECT_THAT(ChainOf(end), ElementsAre(end.Thumbprint, lower.Thumbprint, upper.Thumbprint));

    setenv("SSL_CERT_FILE", Root.File.c_str(), 1);
    EXPECT_THAT(ChainOf(end), ElementsAre(end.Thumbprint, lower.Thumbprint, upper.Thumbprint, Root.Thumbprint));
}

TEST_F(StoreChains, TakeTheNamesakeWhoseKeyFits) {
    Pki.Install(Pki.NewRoot("Root"), "MY");
    EXPECT_THAT(ChainOf(Ana), ElementsAre(Ana.Thumbprint));

    Pki.Install(Pki.NewRoot("Root", {.MoreExtensions = {"subjectKeyIdentifier=none"}}), "Other People");
    Pki.Install(Root, "ROOT");
    EXPECT_THAT(ChainOf(Ana), ElementsAre(Ana.Thumbprint, Root.Thumbprint));
}

TEST_F(StoreChains, EndWhereTwoAuthoritiesIssueEachOther) {
    const auto other = Pki.NewCa("Other", Root);
    const auto crossed = Pki.NewCa("Root", other, {.KeyFile = Root.KeyFile});
    InstallJoined("Other People", {other.File, crossed.File});
    EXPECT_THAT(ChainOf(Ana), ElementsAre(Ana.Thumbprint, crossed.Thumbprint, other.Thumbprint));
}

}  // namespace
