#include <gmock/gmock.h>

#include <QIcon>

#include "core/UnitResourceCenter/TResourceCenter.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "resources/FixtureBag.h"
#include "tests/support/Commands.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// This program lies in the tests folder of the build.
std::string Overrides() {
    return ProgramFolder() + "resources/overrides/";
}

std::string Packer() {
    return ProgramFolder() + "../resources/pack_resources";
}

void ExpectFixtureTexts(const TResourceCenter& center) {
    EXPECT_EQ(center.GetStringTable("Main", "pt").Get(1), "Assinatura válida");
    EXPECT_EQ(center.GetStringTable("Main", "eg").Get(2), "<Tags> & \"quotes\"\r\nstay");
    EXPECT_EQ(center.GetText("Replaced", "pt"), "of the program\n");
}

void ExpectFixtureBitmap(TResourceCenter& center) {
    const QImage flag = center.CreateBitmap("Flag");
    ASSERT_EQ(flag.size(), QSize(12, 8));
    EXPECT_EQ(flag.deviceIndependentSize(), QSizeF(6, 4));
    EXPECT_EQ(flag.pixel(0, 0), qRgb(0xFF, 0x80, 0x00));
    EXPECT_EQ(qAlpha(flag.pixel(11, 0)), 0);
    EXPECT_EQ(flag.pixelColor(11, 7).blue(), 0xFF);
    EXPECT_NEAR(qAlpha(flag.pixel(11, 7)), 0x80, 1);
}

void ExpectFixtureIcon(TResourceCenter& center) {
    QIcon dot;
    ASSERT_TRUE(center.GetIcon(dot, "Dot"));
    EXPECT_THAT(dot.availableSizes(), testing::IsSupersetOf({QSize(16, 16), QSize(48, 48), QSize(256, 256)}));
    const QImage large = dot.pixmap(256).toImage();
    EXPECT_EQ(large.pixel(128, 128), qRgb(0x00, 0xC0, 0x00));
    EXPECT_EQ(qAlpha(large.pixel(0, 0)), 0);
    EXPECT_FALSE(center.GetIcon(dot, "Flag"));
    EXPECT_FALSE(dot.isNull());
}

TEST(Packer, TheBagAndTheOverrideFilesGiveTheSameResources) {
    for (const bool embedded : {true, false}) {
        SCOPED_TRACE(embedded ? "bag" : "override files");
        TResourceCenter center(embedded ? FixtureBag() : "");
        center.SetFolder(embedded ? "" : Overrides());
        ExpectFixtureTexts(center);
        ExpectFixtureBitmap(center);
        ExpectFixtureIcon(center);
    }
}

TEST(Packer, TheBagIsBase64LinesOfACompressedDocument) {
    const std::string document = OutputOf({"/usr/bin/python3", "-c", R"(
import base64, re, sys, zlib
bag = sys.stdin.buffer.read()
assert re.fullmatch(rb'([\w+/=]{76}\r\n)*[\w+/=]{0,75}\r\n\.', bag)
sys.stdout.buffer.write(zlib.decompress(base64.b64decode(bag[:-1])))
)"},
                                          std::string(FixtureBag()));
    EXPECT_THAT(document, testing::StartsWith("<Resources>"));
    EXPECT_THAT(document, HasSubstr("<PT_TXT_REPLACED _enctype=\"length\" _length=\"15\">of the program\n<"));
    EXPECT_THAT(document, testing::ContainsRegex("<XX_BMP_FLAG _enctype=\"length\" _length=\"[0-9]+\">mime64:/Qk"));
}

TEST(Packer, AnotherProgramReadsThePictures) {
    EXPECT_EQ(OutputOf({"identify", "-units", "PixelsPerInch", "-format",
                        "%wx%h %[fx:round(resolution.x)] %[pixel:p{0,0}]", "bmp:" + Overrides() + "XX_BMP_FLAG.res"}),
              "12x8 192 srgba(255,128,0,1)");
    EXPECT_EQ(OutputOf({"identify", "-format", "%w ", "ico:" + Overrides() + "XX_ICO_DOT.res"}),
              "16 24 32 48 64 128 256 ");
}

TEST(Packer, FailsForABadSourceAndNamesIt) {
    ASSERT_TRUE(CreateFolders("xx") && CreateFolders("english"));
    for (const std::string source : {"xx/NoDrawing.svg", "xx/Two words.txt", "xx/Photo.png", "english/Main.txt"}) {
        ASSERT_TRUE(ReplaceFile(source, "text"));
        const TCommandResult result = RunCommand({Packer(), "embed", "Bag.cpp", source});
        EXPECT_EQ(result.Status, 1);
        EXPECT_THAT(result.Errors, HasSubstr(source + ": "));
        EXPECT_FALSE(FileExists("Bag.cpp"));
    }
}

TEST(Packer, RemovesTheOverrideFileOfASourceThatIsGone) {
    ASSERT_TRUE(CreateFolders("xx") && ReplaceFile("xx/Old.txt", "old") && ReplaceFile("xx/New.txt", "new"));
    OutputOf({Packer(), "overrides", "out", "xx/Old.txt"});
    ASSERT_TRUE(ReplaceFile("out/Other.dat", "kept"));
    OutputOf({Packer(), "overrides", "out", "xx/New.txt"});
    EXPECT_THAT(FileNamesIn("out"), ElementsAre("Other.dat", "XX_TXT_NEW.res"));
}

}  // namespace
