#include <gmock/gmock.h>

#include "core/UnitEncode/Base64.h"
#include "core/UnitEncode/Hex.h"
#include "platform/system/Random.h"
#include "signature/UnitLibEay32/TCryptoLibrary.h"
#include "signature/UnitOpenSSL/TCryptHash.h"
#include "signature/UnitOpenSSL/TCryptKeyRSA.h"
#include "tests/support/TTestPki.h"

namespace {

class Rsa : public testing::Test {
protected:
    Rsa() {
        Private.IsPrivate = true;
        EXPECT_TRUE(Private.SetKeyText(KeyText("-traditional")));
        EXPECT_TRUE(Public.SetKeyText(KeyText("-RSAPublicKey_out")));
    }

    std::string KeyText(const std::string& form) const {
        return EncodeBase64Lines(OpenSsl({"rsa", "-in", KeyFile, "-outform", "DER", form}));
    }

    std::string Oaep(const std::string& operation, const std::string& block) const {
        return OpenSsl({"pkeyutl", operation, "-inkey", KeyFile, "-pkeyopt", "rsa_padding_mode:oaep"}, block);
    }

    TCryptoLibrary Library;
    std::string KeyFile = TTestPki().NewKey(1024);
    TCryptKeyRSA Private;
    TCryptKeyRSA Public;
};

TEST_F(Rsa, OaepWorksInBlocksThatOpenSslUnderstands) {
    const std::string message = RandomBytes(86 + 1);
    const std::string blocks = Public.Encrypt(message).value();
    ASSERT_EQ(blocks.size(), 2 * 128U);
    EXPECT_EQ(Oaep("-decrypt", blocks.substr(0, 128)), message.substr(0, 86));
    EXPECT_EQ(Private.DecryptText(EncodeBase64(blocks + Oaep("-encrypt", "more"))), message + "more");
    EXPECT_EQ(Public.Encrypt(""), "");
}

TEST_F(Rsa, WithoutPaddingThePrivateKeyEncrypts) {
    Private.PaddingMode = Public.PaddingMode = TRsaPaddingMode::None;
    const std::string message = '\0' + RandomBytes(127) + '\1' + RandomBytes(127);
    EXPECT_EQ(Public.Decrypt(Private.Encrypt(message).value()), message);
    EXPECT_EQ(Private.Encrypt(message + "a part of a block"), std::nullopt);
    EXPECT_EQ(Public.Encrypt(message), std::nullopt);
}

TEST_F(Rsa, OneRefusedBlockFailsTheWholeMessage) {
    const std::string good = Public.Encrypt("text").value();
    std::string damaged = good;
    damaged[60] ^= 1;
    EXPECT_EQ(Private.Decrypt(good + damaged), std::nullopt);
    EXPECT_EQ(Private.Decrypt(good + good.substr(1)), std::nullopt);
    EXPECT_EQ(Private.DecryptText("???"), std::nullopt);
    EXPECT_EQ(Public.Decrypt(good), std::nullopt);
    Public.PaddingMode = TRsaPaddingMode{2};
    EXPECT_EQ(Public.Encrypt("text"), std::nullopt);
}

TEST_F(Rsa, ATextThatIsNoKeyLeavesTheObjectWithoutOne) {
    const std::string good = Public.GetKeyText();
    const std::string tooLong = EncodeBase64(DecodeBase64(good) + std::string(4096, '\0'));
    for (const std::string& text : {std::string(), std::string("AAAA"), good.substr(0, 100), tooLong}) {
        ASSERT_TRUE(Public.SetKeyText(good));
        EXPECT_FALSE(Public.SetKeyText(text));
        EXPECT_EQ(Public.Encrypt("text"), std::nullopt);
        EXPECT_EQ(RsaKeySize(text), 0U);
    }
    EXPECT_EQ(RsaKeySize(good), 128U);
    EXPECT_FALSE(Private.SetKeyText(good));
}

TEST_F(Rsa, ASignatureDecryptsToItsPaddedBlockOrToAStatusWord) {
    const std::string signature = BytesToHex(OpenSsl({"dgst", "-sha1", "-sign", KeyFile}, "abc"));
    const TRsaDecryption block = RsaPublicDecryptText(Public.GetKeyText(), signature);
    EXPECT_TRUE(block.Succeeded);
    EXPECT_EQ(block.Text,
              "0001" + std::string(180, 'F') + "003021300906052B0E03021A05000414" + HashText("abc", TDigestKind::Sha1));

    for (const auto& [key, bad, word] : {std::tuple{Public.GetKeyText(), signature + "ZZ", "SignatureUnrecognized"},
                                         {Public.GetKeyText(), "", "SignatureUnrecognized"},
                                         {Public.GetKeyText(), signature + "00", "CryptError"},
                                         {Public.GetKeyText(), std::string(256, 'F'), "CryptError"},
                                         {"AAAA", signature, "CryptError"}}) {
        EXPECT_THAT(RsaPublicDecryptText(key, bad), testing::FieldsAre(false, word));
    }
}

}  // namespace
