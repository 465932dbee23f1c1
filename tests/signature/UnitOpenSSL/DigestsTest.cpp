#include <gmock/gmock.h>

#include "core/UnitEncode/Hex.h"
#include "core/UnitUtils/Strings.h"
#include "platform/system/Random.h"
#include "signature/UnitLibEay32/TCryptoLibrary.h"
#include "signature/UnitOpenSSL/TCryptHash.h"
#include "tests/support/Commands.h"

using enum TDigestKind;

namespace {

struct TVector {
    TDigestKind Kind;
    std::string Name;
    std::string DigestOfAbc;
};

/// From RFC 1319, 1320 and 1321, FIPS 180-4, and the authors of RIPEMD-160.
const TVector Vectors[] = {
    {Md5, "md5", "900150983CD24FB0D6963F7D28E17F72"},
    {Sha1, "sha1", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
    {Md2, "md2", "DA853B0D3F88D99B30283A69E6DED6BB"},
    {Md4, "md4", "A448017AAF21D8525FC10AE87AA6729D"},
    {Sha224, "sha224", "23097D223405D8228642A477BDA255B32AADBCE4BDA0B3F7E36C9DA7"},
    {Sha256, "sha256", "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
    {Sha384, "sha384",
     "CB00753F45A35E8BB5A03D699AC65007272C32AB0EDED1631A8B605A43FF5BED8086072BA1E7CC2358BAECA134C825A7"},
    {Sha512, "sha512",
     "DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A"
     "2192992A274FC1A836BA3C23A3FEEBBD454D4423643CE80E2A9AC94FA54CA49F"},
    {Ripemd160, "ripemd160", "8EB208F7E05D987A9B044A8E98C6B087F15A0BFC"},
};

std::string OpenSslNameOf(std::string_view oid) {
    const std::string line = OutputOf({"openssl", "asn1parse", "-genstr", "OID:" + std::string(oid)});
    return std::string(Trim(line.substr(line.rfind(':') + 1)));
}

TEST(Digests, AllNineGiveThePublishedValuesWholeAndInPieces) {
    const TCryptoLibrary library;
    const std::string large = RandomBytes(2 * HexPieceSize + 5);
    for (const auto& [kind, name, digest] : Vectors) {
        SCOPED_TRACE(name);
        EXPECT_EQ(HashText("abc", kind), digest);
        EXPECT_EQ(HashEncodedText(BytesToHex(large), kind, TEncoding::Hex), HashText(large, kind));
    }
}

TEST(Digests, HaveTheIdentifiersThatOpenSslKnowsThemBy) {
    for (const auto& [kind, name, digest] : Vectors) {
        EXPECT_EQ(OpenSslNameOf(DigestOidOf(kind)), name);
        EXPECT_THAT(OpenSslNameOf(RsaSignatureOids.at(std::size_t(kind))), testing::StartsWith(name + "WithRSA"));
    }
}

TEST(Digests, AnEmptyTextHasOneButATextThatDecodesToNothingHasNone) {
    const TCryptoLibrary library;
    EXPECT_EQ(HashText("", Md5), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(HashEncodedText("YWJj", Md5, TEncoding::Base64), HashText("abc", Md5));
    EXPECT_EQ(HashEncodedText("", Md5, TEncoding::Hex), "");
    EXPECT_EQ(HashEncodedText("?", Md5, TEncoding::Base64), "");
    EXPECT_EQ(HashEncodedText("zm:/mime64:/AAAA", Md5, TEncoding::Detect), "");
    EXPECT_EQ(HashText("abc", TDigestKind{9}), "");
}

}  // namespace
