#include "signature/TSignatureEngine.h"
#include "signature/cms/SigningRequest.h"
#include "tests/signature/stores/TStoresTest.h"
#include "tests/support/TTestToken.h"

namespace {

class Tokens : public TStoresTest {
protected:
    Tokens() {
        Token.AddCertificate(Ana);
        Token.AddCertificate(Root, "02");
    }

    TTestToken Token;
};

TEST_F(Tokens, AreListedWithoutAPinAndSignWithOne) {
    Token.AddKey(Ana);
    EXPECT_THAT(SignerNames(), ElementsAre("Ana"));
    const auto descriptor = Describe({{"Code", Ana.Thumbprint}});
    TXmlDoc chain;
    ASSERT_TRUE(RefreshCertificateDescriptor(*descriptor) && BuildChain(*descriptor, &chain));
    EXPECT_THAT(Column(chain, "Name"), ElementsAre("Ana", "Root"));
    EXPECT_TRUE(HashWithCertificate(*descriptor, "content", TCapiHashIndex::Sha1));

    Prompts.Secrets = {TTestToken::Pin};
    EXPECT_EQ(Sign(descriptor), SignatureOfAna());
    EXPECT_THAT(Prompts.SecretQuestions, ElementsAre("PIN of the token \"Test card\":"));
    EXPECT_THAT(Prompts.Messages, IsEmpty());
}

TEST_F(Tokens, AWholeSignedFileTakesOnePinAndOpenSslAcceptsIt) {
    Token.AddKey(Ana);
    const TSignatureEngine engine;
    const TSignRequest request{.CertificateCode = DefaultSignerCode(), .Content = "content"};
    Prompts.Secrets = {TTestToken::Pin};
    const TCommandResult verified = Pki.Verify(HexToBytes(BuildSignRequest(request).value()), Root);
    EXPECT_EQ(verified.Status, 0) << verified.Errors;
    EXPECT_EQ(verified.Output, "content");
    EXPECT_EQ(Prompts.SecretQuestions.size(), 1U);

    EXPECT_EQ(BuildSignRequest(request), std::nullopt);
    EXPECT_THAT(Prompts.Messages, ElementsAre(HasSubstr("was not given")));
}

TEST_F(Tokens, AWrongOrCancelledPinSignsNothingEvenAfterARightOne) {
    Token.AddKey(Ana);
    Prompts.Secrets = {TTestToken::Pin, "000000", ""};
    EXPECT_TRUE(Sign(ByCode(Ana)));
    ExpectRefusal(ByCode(Ana), "PIN of the token \"Test card\" is wrong");
    ExpectRefusal(ByCode(Ana), "is wrong");
    ExpectRefusal(ByCode(Ana), "was not given");
}

TEST_F(Tokens, TheKeyIsTheOneThatFitsWhateverItsId) {
    Prompts.Secrets = {TTestToken::Pin, TTestToken::Pin, TTestToken::Pin};
    ExpectRefusal(ByCode(Ana), "does not hold the key");

    Token.AddKey(Root, "01");
    SignerNames();
    ExpectRefusal(ByCode(Ana), "does not belong to it");

    Token.AddKey(Ana, "77");
    SignerNames();
    EXPECT_EQ(Sign(ByCode(Ana)), SignatureOfAna());
}

TEST_F(Tokens, OneRemovedAfterListingIsMissedByName) {
    EXPECT_THAT(SignerNames(), ElementsAre("Ana"));
    Token.Remove();
    EXPECT_FALSE(RefreshCertificateDescriptor(*ByCode(Ana)));
    EXPECT_THAT(Prompts.Messages, ElementsAre(HasSubstr("\"Test card\" has been removed")));
    EXPECT_THAT(SignerNames(), IsEmpty());
    EXPECT_THAT(Prompts.SecretQuestions, IsEmpty());
}

TEST_F(Tokens, OneRemovedWhileTheUserTypesIsMissedByName) {
    struct TPullingUser final : TPrompts {
        TTestToken* Token = nullptr;
        std::string Message;

        TMessageButton ShowMessage(const std::string& text, TMessageKind, const TMessageOptions&) override {
            Message = text;
            return TMessageButton::Ok;
        }

        std::optional<std::string> AskSecret(const std::string&) override {
            Token->Remove();
            return TTestToken::Pin;
        }
    } user;
    user.Token = &Token;
    Token.AddKey(Ana);
    EXPECT_EQ(Sign(ByCode(Ana)), std::nullopt);
    EXPECT_THAT(user.Message, HasSubstr("\"Test card\" has been removed"));
}

}  // namespace
