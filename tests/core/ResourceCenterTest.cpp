#include <filesystem>

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QTemporaryDir>

#include "core/TSignatureHooks.h"
#include "core/UnitResourceCenter/EmbeddedBag.h"
#include "core/UnitResourceCenter/TResourceCenter.h"
#include "platform/system/Files.h"
#include "tests/support/Commands.h"

namespace {

class TDigestHooks : public TSignatureHooks {
public:
    std::optional<std::string> TreeToDer(const TXmlDoc&) const override { return std::nullopt; }
    std::int64_t DerToTree(TXmlDoc&, std::string_view) const override { return 0; }

    std::string Md5Text(std::string_view text) const override {
        const QByteArrayView bytes(text.data(), std::ssize(text));
        return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper().toStdString();
    }
};

std::string Bag(const std::map<std::string, std::string>& elements) {
    TXmlDoc bag("Resources");
    for (const auto& [key, text] : elements) {
        bag.AddChild(key).SetText(text);
        bag.ChildNamed(key).SetEncType("length");
    }
    return EncodeBag(bag);
}

/// A plain 24-bit BMP file of one colour, with a magenta left half.
std::string BitmapFile(const std::string& color, int size = 16) {
    const std::string half = std::to_string(size / 2) + "x" + std::to_string(size);
    return OutputOf({"convert", "-size", half, "xc:#FF00FF", "xc:" + color, "+append", "-type", "TrueColor", "-units",
                     "PixelsPerInch", "-density", "96", "bmp3:-"});
}

QRgb ColorOf(const QImage& image) {
    return image.pixel(image.width() - 1, 0);
}

void Put(const std::string& path, std::string_view bytes) {
    ASSERT_TRUE(ReplaceFile(path, bytes));
}

/// Override files are looked for in the current folder, so each test gets an empty one.
class ResourceLookup : public testing::Test {
protected:
    ResourceLookup() { std::filesystem::current_path(FFolder.path().toStdString()); }
    ~ResourceLookup() override { std::filesystem::current_path(FHome); }

private:
    std::filesystem::path FHome = std::filesystem::current_path();
    QTemporaryDir FFolder;
};

TEST_F(ResourceLookup, TriesTheGivenThenTheCurrentThenTheNeutralLanguage) {
    TResourceCenter center(Bag({{"PT_TXT_ALL", "pt"},
                                {"EG_TXT_ALL", "eg"},
                                {"XX_TXT_ALL", "xx"},
                                {"PT_TXT_SOME", "pt"},
                                {"EG_TXT_SOME", ""},
                                {"XX_TXT_SOME", "xx"}}));
    EXPECT_EQ(center.GetText("All"), "xx");
    center.SetLanguage("eg");
    EXPECT_EQ(center.GetText("All", "pt"), "pt");
    EXPECT_EQ(center.GetText("All", "sp"), "eg");
    EXPECT_EQ(center.GetText("all"), "eg");
    EXPECT_EQ(center.GetText("Some"), "xx");
    EXPECT_EQ(center.GetText("None"), "");
}

TEST_F(ResourceLookup, EachOverrideNameWinsOverThoseAfterIt) {
    const TDigestHooks hooks;
    TResourceCenter center(Bag({{"XX_TXT_STYLE", "bag"}}));
    ASSERT_TRUE(CreateFolders("data"));
    center.SetFolder("data");
    for (const std::string name : {"STYLE.TXT", "XX_STYLE.TXT", "XX_TXT_STYLE.TXT", "XX_TXT_STYLE.res"}) {
        for (const std::string& file : {hooks.Md5Text(name), name}) {
            Put("data/" + file, file);
            EXPECT_EQ(center.GetText("Style"), file);
        }
    }
    Put("data/XX_TXT_STYLE.res", "");
    EXPECT_EQ(center.GetText("Style"), "bag");
}

TEST_F(ResourceLookup, TheOverrideFolderWinsOverTheFilesShippedWithTheProgramAndTheyOverTheBag) {
    TResourceCenter center(Bag({{"XX_TXT_STYLE", "bag"}, {"XX_TXT_MAIN", "bag"}}));
    ASSERT_TRUE(CreateFolders("updates") && CreateFolders("shipped"));
    center.SetFolder("updates");
    center.SetShippedFolder("shipped");
    Put("shipped/XX_TXT_STYLE.res", "shipped");
    Put("shipped/XX_TXT_PAGER.res", "shipped");
    Put("updates/XX_TXT_STYLE.res", "update");
    EXPECT_EQ(center.GetText("Style"), "update");
    EXPECT_EQ(center.GetText("Pager"), "shipped");
    EXPECT_EQ(center.GetText("Main"), "bag");
    center.SetShippedFolder("");
    EXPECT_EQ(center.GetText("Pager"), "") << "no longer shipped, and not taken from the current folder";
}

TEST_F(ResourceLookup, TheBareNameOverridesOnlyTheNeutralLanguage) {
    const TResourceCenter center(Bag({{"PT_TXT_MAIN", "bag"}}));
    Put("MAIN.TXT", "file\x1A and more");
    EXPECT_EQ(center.GetText("Main", "pt"), "bag");
    EXPECT_EQ(center.GetText("Main", "eg"), "file");
}

TEST_F(ResourceLookup, NoNameOrLanguageLeadsOutOfTheOverrideFolder) {
    TResourceCenter center;
    ASSERT_TRUE(CreateFolders("data"));
    center.SetFolder("data");
    Put("SECRET.TXT", "secret");
    Put("PT_SECRET.TXT", "secret");
    Put("SECRET.BMP", BitmapFile("red"));
    EXPECT_EQ(center.GetText("../Secret"), "");
    EXPECT_EQ(center.GetText("Secret", "../pt"), "");
    EXPECT_TRUE(center.CreateBitmap("../Secret").isNull());
}

TEST_F(ResourceLookup, ADamagedBagCountsAsEmpty) {
    const std::string good = Bag({{"XX_TXT_MAIN", "bag"}});
    const std::string unfinished = "<Resources><XX_TXT_MAIN>bag</XX_TXT_MAIN><A _enctype=\"length\" _length=\"99\">";
    EXPECT_EQ(TResourceCenter(good + "padding\r\n.").GetText("Main"), "bag");
    for (const std::string& bag : {good.substr(0, good.size() - 1), good.substr(8), std::string("\r\n."),
                                   EncodeString(unfinished, TEncoding::ZlibBase64) + "\r\n."}) {
        EXPECT_EQ(TResourceCenter(bag).GetText("Main"), "") << bag;
    }
}

TEST_F(ResourceLookup, APictureIsCachedOnceItHasLoaded) {
    TResourceCenter center(Bag({{"XX_BMP_LOGO", "mime64:/broken"}}));
    QImage bitmap(1, 1, QImage::Format_RGB32);
    EXPECT_FALSE(center.GetBitmap(bitmap, "Logo"));
    EXPECT_EQ(bitmap.width(), 1);

    Put("LOGO.BMP", BitmapFile("red"));
    ASSERT_TRUE(center.GetBitmap(bitmap, "Logo"));
    EXPECT_EQ(bitmap.deviceIndependentSize(), QSizeF(16, 16));
    bitmap.fill(Qt::black);
    Put("LOGO.BMP", BitmapFile("blue"));
    EXPECT_EQ(ColorOf(center.CreateBitmap("logo")), qRgb(0xFF, 0, 0));
    center.ClearCache();
    EXPECT_EQ(ColorOf(center.CreateBitmap("Logo")), qRgb(0, 0, 0xFF));
}

TEST_F(ResourceLookup, AFileThatIsNoBitmapGivesWayToTheNextLanguage) {
    TResourceCenter center(Bag({{"XX_BMP_LOGO", EncodeString(BitmapFile("red"), TEncoding::Zm)}}));
    Put("PT_LOGO.BMP", OutputOf({"convert", "xc:blue", "png:-"}));
    EXPECT_EQ(ColorOf(center.CreateBitmap("Logo", "pt")), qRgb(0xFF, 0, 0));
}

TEST_F(ResourceLookup, AnImageListIsMaskedAndKeepsThePositionsOfItsNames) {
    TResourceCenter center;
    Put("OPEN.BMP", BitmapFile("red"));
    Put("LARGE.BMP", BitmapFile("blue", 32));
    const TImageList list = center.CreateImageList({"Open", "Missing", "Large"});
    ASSERT_EQ(list.Count(), 3);
    for (const auto& [position, color] : {std::pair{0, qRgb(0xFF, 0, 0)}, {1, 0}, {2, qRgb(0, 0, 0xFF)}}) {
        SCOPED_TRACE(position);
        EXPECT_EQ(list.Image(position).size(), QSize(16, 16));
        EXPECT_EQ(qAlpha(list.Image(position).pixel(0, 0)), 0);
        EXPECT_EQ(ColorOf(list.Image(position)), color);
    }
    EXPECT_TRUE(list.Image(3).isNull());
}

TEST(ImageList, KeepsADoubleSizePictureSharp) {
    for (const int pixels : {32, 64}) {
        QImage bitmap(pixels, pixels, QImage::Format_ARGB32);
        bitmap.fill(Qt::red);
        bitmap.setDevicePixelRatio(2);
        TImageList list;
        const QImage image = list.Image(list.AddMasked(bitmap));
        EXPECT_EQ(image.size(), QSize(32, 32));
        EXPECT_EQ(image.devicePixelRatio(), 2);
    }
}

TEST(StringTable, FindsEntriesByNumberOrName) {
    TResourceCenter center(Bag({{"PT_TXT_MAIN", "a comment\r\n\r\nx0014=disabled\r\n0015=first\n0015=second\r"
                                                "0015.URL=http://host.invalid/?a=b\r\n0016={space}a{CR}b{tAb}c"}}));
    center.SetLanguage("pt");
    const TResourceStringTable table = center.GetStringTable("Main");
    EXPECT_EQ(table.Key(), "PT_TXT_MAIN");
    EXPECT_EQ(table.Get(14), "");
    EXPECT_EQ(table.Get(15), "first");
    EXPECT_EQ(table.Get(10015), "first");
    EXPECT_EQ(table.Get("0015.url"), "http://host.invalid/?a=b");
    EXPECT_EQ(table.Get(16), " a\r\nb\tc");
    EXPECT_EQ(center.GetStringTable("Missing").Get(15), "");
}

}  // namespace
