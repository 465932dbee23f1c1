#include <gtest/gtest.h>

#include <QtEndian>

#include "core/UnitEncode/Compression.h"
#include "core/UnitEncode/Encodings.h"
#include "core/UnitUtils/Strings.h"
#include "platform/system/Random.h"
#include "tests/support/Commands.h"

using namespace std::string_literals;
using enum TEncoding;

namespace {

struct TExample {
    TEncoding Encoding;
    std::string Bytes;
    std::string Text;
};

TEST(Encodings, WriteAndReadTheirExactForms) {
    for (const auto& [encoding, bytes, text] : {
             TExample{Cen64, "\0\0\0"s, "cen64:0/0000"},
             {Cen64, "\0"s, "cen64:2/0000"},
             {Cen64, "\xFF\xFF", "cen64:1/ool0"},
             {HexBin, "\0\xFF"s, "hexbin:/00FF"},
             {Hex, "\0\xFF\x9A"s, "00FF9A"},
             {Xml, "Az09!$'()*-.@_ /", "Az09!$'()*-.@_&#x20;&#x2F;"},
             {HexBin2, "\0\t\n\r\"#<\xE9"s, "hexbin2:/#00#09#0A#0D#22#23<\xE9"},
             {Detect, "a#", "hexbin2:/a#23"},
             {Mime64, "fo", "mime64:/Zm8="},
             {Base64, "f", "Zg=="},
             {Base64, std::string(57, '\0'), std::string(76, 'A') + "\r\n"},
             {Base64, std::string(56, '\0'), std::string(75, 'A') + "=\r\n"},
             {Base64, std::string(58, '\0'), std::string(76, 'A') + "\r\nAA=="},
         }) {
        EXPECT_EQ(EncodeString(bytes, encoding), text);
        EXPECT_EQ(EncodeStream(std::vector<unsigned char>(bytes.begin(), bytes.end()), encoding), text);
        EXPECT_EQ(DecodeText(text, encoding), bytes) << text;
    }
}

TEST(Encodings, DecodersForgiveWhatTheyCan) {
    for (const auto& [encoding, bytes, text] : {
             TExample{LenientHex, "\xDE\xAD\xBE\xEF", "de:ad be-ef"},
             {Hex, "\xAB", "ABC"},
             {Base64, "foob", " Zm\r\n9v*Yg= =\n"},
             {Base64, "foo", "Zm9vYg"},
             {Cen64, "\0\0\0"s, "cen64:3/000000"},
             {HexBin2, "a#4", "hexbin2:/a#4"},
             {Xml, "a", "a\0b"s},
         }) {
        EXPECT_EQ(DecodeText(text, encoding), bytes) << text;
    }
}

TEST(Encodings, NoBytesGiveAtMostAPrefix) {
    for (const auto& [encoding, text] :
         {std::pair{Cen64, ""}, {HexBin, ""}, {HexBin2, ""}, {Zip, "zip:/"}, {Zhb, "zhb:/"}, {Mime64, "mime64:/"}}) {
        EXPECT_EQ(EncodeString("", encoding), text);
        EXPECT_EQ(DecodeText(text, encoding), std::nullopt);
    }
    EXPECT_EQ(DecodeText(EncodeString("", Zm), Zm), "");
    EXPECT_EQ(EncodeString("a", LenientHex) + EncodeString("a", TEncoding{16}), "");
    EXPECT_EQ(DecodeText("61", TEncoding{16}), std::nullopt);
}

TEST(Encodings, OnlyPrefixedFormsAreDetected) {
    const std::string bytes = RandomBytes(1000);
    for (const TEncoding encoding : {Cen64, HexBin, Zip, Zhb, HexBin2, Mime64, Zm, Z113hb}) {
        EXPECT_EQ(RecodeText(EncodeString(bytes, encoding), Detect, Hex), EncodeString(bytes, Hex));
    }
    for (const TEncoding encoding : {Xml, Base64, ZlibBase64, Hex}) {
        EXPECT_EQ(DecodeText(EncodeString(bytes, encoding), encoding), bytes);
        EXPECT_EQ(DecodeText(EncodeString(bytes, encoding), Detect), std::nullopt);
    }
    EXPECT_EQ(DecodeText("hexbin:/00", Mime64), std::nullopt);
}

TEST(Encodings, AgreeWithPythonOnBase64AndZlib) {
    const std::string bytes = RandomBytes(500) + std::string(5000, 'a');
    const auto python = [](const std::string& expression, const std::string& input) {
        const std::string program = "import base64,sys,zlib; x=sys.stdin.buffer.read(); sys.stdout.buffer.write(%s)";
        return OutputOf({"/usr/bin/python3", "-c", FormatText(program, {expression})}, input);
    };
    EXPECT_EQ(python("zlib.decompress(base64.b64decode(x))", EncodeString(bytes, ZlibBase64)), bytes);
    EXPECT_EQ(DecodeText(python("base64.encodebytes(zlib.compress(x))", bytes), ZlibBase64), bytes);
}

TEST(Encodings, TheChunkedContainerHoldsAMebibyteAtATime) {
    const std::string bytes = std::string(2'999'990, 'a') + RandomBytes(10);
    const std::string text = EncodeString(bytes, Zip);
    EXPECT_TRUE(DecodeText(text, Zip) == bytes);

    std::vector<std::size_t> sizes;
    for (std::string rest = DecodeString(text.substr("zip:/"s.size()), HexBin); !rest.empty();) {
        const auto length = qFromLittleEndian<quint32>(rest.data());
        sizes.push_back(Inflate(rest.substr(4, length)).size());
        rest.erase(0, 4 + length);
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{1'048'576, 1'048'576, 902'848}));
}

TEST(Encodings, AMalformedPayloadRaises) {
    const std::string stream = Deflate("some text to cut short");
    for (const std::string& text : {
             "zm:/hexbin:/00"s,
             "zm:/" + EncodeString(stream.substr(0, stream.size() - 3), Mime64),
             "z113hb:/hexbin2:/not zlib"s,
             "cen64:x/0000"s,
             "zip:/hexbin:/FF000000789C"s,
             "zip:/hexbin:/FFFFFFFF789C"s,
             "zhb:/hexbin2:/ab"s,
             ReplaceAll(std::string(100'000, '.'), ".", "zip:/") + "hexbin:/00",
         }) {
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_THROW(DecodeText(text, Detect), EDecodeError);
        EXPECT_EQ(TryDecodeText(text, Detect), std::nullopt);
    }
}

TEST(Encodings, ABombDoesNotInflate) {
    const std::string chunk = DeflateChunks(std::string(1024 * 1024, '\0'));
    const std::string container = ReplaceAll(std::string(MaxInflatedSize / 1024 / 1024 + 1, '.'), ".", chunk);
    EXPECT_THROW(DecodeText("zhb:/" + EncodeString(container, HexBin2), Detect), EZlibError);
}

}  // namespace
