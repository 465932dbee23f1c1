#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "core/UnitEncode/Base64.h"
#include "core/UnitEncode/Hex.h"
#include "platform/system/Random.h"
#include "signature/UnitLibEay32/TCryptoLibrary.h"
#include "signature/UnitOpenSSL/TCryptKeyPassword.h"

namespace {

struct TVector {
    std::string Family;
    std::string Key;
    std::string Plain;
    std::string Enciphered;
};

/// One block for each family, in the order of the ids.
const TVector Vectors[] = {
    // Eric Young's set_key test; FIPS 81; NIST's two-key example; SP 800-67
    {"Blowfish", "F0E1D2C3B4A5968778695A4B3C2D1E0F", "FEDCBA9876543210", "93142887EE3BE15C"},
    {"DES", "0123456789ABCDEF", "4E6F772069732074", "3FA40E8A984D4815"},
    {"DES2", "0123456789ABCDEF23456789ABCDEF01", "6BC1BEE22E409F96", "06EDE3D82884090A"},
    {"DES3", "0123456789ABCDEF23456789ABCDEF01456789ABCDEF0123", "5468652071756663", "A826FD8CE53B855F"},
    // OpenSSL's test, with its vector folded into the block; Lai's thesis; RFC 2144
    {"DESX", "0123456789ABCDEFF1E0D3C2B5A49786FEDCBA9876543210", "C9EA8FAC45660330", "846B2914851E9A29"},
    {"IDEA", "00010002000300040005000600070008", "0000000100020003", "11FBED2B01986DE5"},
    {"CAST5", "0123456712345678234567893456789A", "0123456789ABCDEF", "238B4FE5847E44B2"},
    // FIPS 197
    {"AES128", "000102030405060708090A0B0C0D0E0F", "00112233445566778899AABBCCDDEEFF",
     "69C4E0D86A7B0430D8CDB78070B4C55A"},
    {"AES192", "000102030405060708090A0B0C0D0E0F1011121314151617", "00112233445566778899AABBCCDDEEFF",
     "DDA97CA4864CDFE06EAF70A0EC0D7191"},
    {"AES256", "000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F", "00112233445566778899AABBCCDDEEFF",
     "8EA2B7CA516745BFEAFC49904B496089"},
};

std::unique_ptr<TCryptKeyPassword> KeyFor(const TVector& vector, const std::string& mode) {
    auto key = std::make_unique<TCryptKeyPassword>();
    key->SetCipher(CipherIdByName(vector.Family + mode).value());
    key->SetKeyText(EncodeBase64(HexToBytes(vector.Key)));
    return key;
}

/// From a vector of zeros, the first block of CBC is the bare cipher.
std::string EncipherBlock(const TVector& vector, const std::string& block) {
    return KeyFor(vector, "CBC")->Encrypt(block).value().substr(0, block.size());
}

std::string Xor(std::string bytes, const std::string& mask) {
    std::ranges::transform(bytes, mask, bytes.begin(), std::bit_xor());
    return bytes;
}

/// The modes as SP 800-38A defines them, over the bare cipher.
std::string EncipherByDefinition(const TVector& vector, const std::string& mode, std::string message) {
    const std::size_t size = vector.Plain.size() / 2;
    const std::size_t padding = mode == "OFB" ? 0 : size - message.size() % size;
    message.append(padding, char(padding));
    std::string output;
    std::string state(size, '\0');
    for (std::size_t start = 0; start < message.size(); start += size) {
        const std::string block = message.substr(start, size);
        state = EncipherBlock(vector, mode == "ECB" ? block : mode == "CBC" ? Xor(block, state) : state);
        output += mode == "OFB" ? Xor(block, state) : state;
    }
    return output;
}

void CheckMode(const TVector& vector, const std::string& mode) {
    const auto key = KeyFor(vector, mode);
    for (const std::size_t size : {0, 1, 32, 45}) {
        const std::string message = RandomBytes(size);
        EXPECT_EQ(key->Encrypt(message), EncipherByDefinition(vector, mode, message)) << size;
        EXPECT_EQ(key->DecryptText(key->EncryptText(message).value()), message) << size;
    }
}

TEST(Ciphers, AllTwentyEightFollowFromThePublishedBlocks) {
    const TCryptoLibrary library;
    std::uint8_t id = 0;
    for (const TVector& vector : Vectors) {
        EXPECT_EQ(BytesToHex(EncipherBlock(vector, HexToBytes(vector.Plain))), vector.Enciphered) << vector.Family;
        for (const std::string mode : {"CBC", "ECB", "OFB"}) {
            if (vector.Family != "DESX" || mode == "CBC") {
                SCOPED_TRACE(vector.Family + mode);
                EXPECT_EQ(CipherName(TCipherId{id++}), vector.Family + mode);
                CheckMode(vector, mode);
            }
        }
    }
    EXPECT_EQ(id, 28);
}

TEST(Ciphers, AreSelectedByExactNameOrByTheLowSevenBits) {
    const TCryptoLibrary library;
    EXPECT_EQ(CipherIdByName("des3ofb"), std::nullopt);
    EXPECT_EQ(CipherName(TCipherId{128 + 11}), "DES3OFB");
    TCryptKeyPassword key;
    key.SetCipher(TCipherId{28});
    EXPECT_EQ(key.EncryptText("text"), std::nullopt);
}

TEST(Ciphers, RefuseWhatIsCutShortOrBadlyPadded) {
    const TCryptoLibrary library;
    for (const TVector& vector : {Vectors[0], Vectors[5]}) {
        SCOPED_TRACE(vector.Family);
        const auto key = KeyFor(vector, "CBC");
        for (const std::string ending : {"0000000000000000", "0909090909090909", "0000000000000102"}) {
            EXPECT_EQ(key->Decrypt(EncipherBlock(vector, HexToBytes(ending))), std::nullopt) << ending;
        }
        EXPECT_EQ(key->Decrypt(key->Encrypt("some longer text").value().substr(0, 12)), std::nullopt);
        EXPECT_EQ(key->Decrypt(""), std::nullopt);
    }
}

TEST(Ciphers, AKeyIsRandomAndItsTextCarriesItsBytesAlone) {
    TCryptKeyPassword key;
    const std::string first = key.GetKeyText();
    EXPECT_EQ(first.size(), 44U);
    EXPECT_NE(first, TCryptKeyPassword().GetKeyText());

    EXPECT_FALSE(key.SetKeyText("???"));
    EXPECT_TRUE(key.SetKeyText(EncodeBase64("abc")));
    EXPECT_EQ(DecodeBase64(key.GetKeyText()), "abc" + DecodeBase64(first).substr(3));
    EXPECT_TRUE(key.SetKeyText(EncodeBase64(std::string(40, 'k'))));
    EXPECT_EQ(DecodeBase64(key.GetKeyText()), std::string(32, 'k'));
    key.SetCipher(key.Cipher());
    EXPECT_NE(DecodeBase64(key.GetKeyText()), std::string(32, 'k'));
}

}  // namespace
