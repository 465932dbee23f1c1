#include <filesystem>

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <link.h>
#include <sys/stat.h>

#include <QScreen>

#include "core/TCoreRuntime.h"
#include "core/UnitImageCenter/Conversions.h"
#include "core/UnitImageCenter/Pictures.h"
#include "platform/system/Files.h"
#include "platform/system/Isolation.h"
#include "tests/pictures/Compare.h"
#include "tests/support/TSandbox.h"
#include "tests/support/Waiting.h"
#include "tests/support/Windows.h"

using testing::HasSubstr;
using testing::StartsWith;

namespace {

class ImageCenter : public testing::Test {
    TCoreRuntime FRuntime;
};

/// Has ImageMagick write its sample photograph, 70 by 46 pixels, and answers the bytes.
std::string Photo(const std::string& fileName, TCommand options = {}) {
    options.insert(options.begin(), {"convert", "rose:"});
    options.push_back(fileName);
    OutputOf(options);
    return ReadFile(fileName).value();
}

QImage Blank(int width, int height, QImage::Format format = QImage::Format_RGB32) {
    QImage bitmap(width, height, format);
    bitmap.fill(Qt::red);
    return bitmap;
}

std::string Identify(const std::string& bytes, const std::string& format) {
    return OutputOf({"identify", "-format", format, "-"}, bytes);
}

TEST_F(ImageCenter, ReadsWhatImageMagickWrites) {
    const std::vector<std::pair<std::string, TCommand>> cases{
        {"a.bmp", {}},
        {"old.bmp", {"-define", "bmp:format=bmp3"}},
        {"rle.bmp", {"-colors", "200", "-compress", "RLE"}},
        {"alpha.bmp", {"-alpha", "on"}},
        {"565.bmp", {"-define", "bmp:subtype=RGB565"}},
        {"a.gif", {}},
        {"a.ico", {}},
        {"a.jpg", {"-quality", "100"}},
        {"a.pbm", {}},
        {"a.pcx", {}},
        {"a.png", {}},
        {"4bit.png", {"-colors", "12"}},
        {"alpha.png", {"-alpha", "set", "-channel", "A", "-evaluate", "set", "50%"}},
        {"deep.png", {"-depth", "16", "-define", "png:bit-depth=16"}},
        {"deepgrey.tif", {"-colorspace", "Gray", "-depth", "16"}},
        {"a.psd", {}},
        {"a.tif", {"-compress", "LZW"}},
        {"fax.tif", {"-monochrome", "-compress", "Group4"}},
        {"ação.xpm", {}},
    };
    for (const auto& [name, options] : cases) {
        SCOPED_TRACE(name);
        const std::string bytes = Photo(name, options);
        const QImage bitmap = LoadBitmapFromFile(name).value_or(QImage());
        EXPECT_EQ(bitmap.format(), QImage::Format_RGB32);
        EXPECT_EQ(ShareOfDifference(bitmap, ReadByPeer(name), name == "a.jpg" ? 24 : 8), 0);
        EXPECT_EQ(LoadBitmapFromStream(bytes), bitmap);
        EXPECT_TRUE(CanLoadPicture(name));
    }
}

TEST_F(ImageCenter, TheContentTellsTheFormatUnlessItHasNoSignature) {
    ASSERT_TRUE(ReplaceFile("png.jpg", Photo("a.png")));
    Photo("a.wbmp");
    for (const char* name : {"png.jpg", "a.wbmp"}) {
        EXPECT_TRUE(CanLoadPicture(name) && LoadBitmapFromFile(name)) << name;
    }
    ASSERT_TRUE(ReplaceFile("text.jpg", "Not a picture at all"));
    ASSERT_EQ(mkfifo("pipe.png", 0600), 0);
    for (const char* name : {"text.jpg", "missing.png", "pipe.png", "."}) {
        EXPECT_FALSE(CanLoadPicture(name) || LoadBitmapFromFile(name)) << name;
    }
    EXPECT_TRUE(IsMetafileName("plan.EMF") && CanLoadPicture("plan.wmf"));
    EXPECT_FALSE(IsMetafileName("plan.emf.txt") || LoadMetafileBitmap("a.png") || LoadBitmapFromFile("plan.wmf"));
}

TEST_F(ImageCenter, ImageMagickReadsWhatIsSaved) {
    using enum TSaveFormat;
    const QImage photo = LoadBitmapFromStream(Photo("a.png")).value();
    struct Case {
        TSaveFormat Format;
        int MaxDepth;
        std::string Expected;
    };
    for (const Case& c : {Case{Png, 24, "8 2 (Truecolor)"}, Case{Png, 8, "8 0 (Grayscale)"},
                          Case{Png, 4, "4 3 (Indexed)"}, Case{Png, 1, "1 0 (Grayscale)"}}) {
        EXPECT_EQ(Identify(SaveBitmapToStream(photo, c.Format, c.MaxDepth).value(),
                           "%[png:IHDR.bit_depth] %[png:IHDR.color_type]"),
                  c.Expected);
    }
    for (const Case& c :
         {Case{Bmp, 32, "BMP3"}, Case{Bmp, 16, "BMP"}, Case{Jpeg, 24, "JPEG 100"}, Case{Png, 32, "PNG"}}) {
        SCOPED_TRACE(c.Expected);
        const std::string bytes = SaveBitmapToStream(photo, c.Format, c.MaxDepth).value();
        ASSERT_TRUE(ReplaceFile("saved", bytes));
        EXPECT_THAT(Identify(bytes, "%m %Q"), StartsWith(c.Expected));
        EXPECT_LT(ShareOfDifference(ReadByPeer("saved"), photo, c.Format == Jpeg ? 40 : 8), 0.01);
    }
    EXPECT_FALSE(SaveBitmapToStream(QImage(), Png, 24));
    EXPECT_FALSE(SaveBitmapToStream(Blank(70'000, 1), Jpeg, 24));
}

TEST_F(ImageCenter, ABitmapOfAnyLayoutSurvivesAsText) {
    const QImage photo = LoadBitmapFromStream(Photo("a.png")).value();
    for (const QImage::Format format : {QImage::Format_MonoLSB, QImage::Format_Indexed8, QImage::Format_Grayscale8,
                                        QImage::Format_RGB16, QImage::Format_RGB888, QImage::Format_RGB32}) {
        const QImage bitmap = photo.convertToFormat(format);
        const std::string text = SaveBitmapToText(bitmap, TSaveFormat::Png, 24).value();
        EXPECT_THAT(text, StartsWith("hexbin2:/"));
        EXPECT_EQ(ShareOfDifference(LoadBitmapFromText(text).value(), bitmap, 0), 0) << format;
    }
    for (const char* text : {"", "hexbin2:/", "zm:/mime64:/AAAA", "hexbin:/424D"}) {
        EXPECT_FALSE(LoadBitmapFromText(text)) << text;
    }
}

TEST_F(ImageCenter, ChoosesTheNearestDepthThatTheFormatTakes) {
    using enum TPictureFormat;
    ASSERT_TRUE(FreeImageAvailable());
    for (const auto& [format, own, maximum, expected] : {std::tuple{Jpeg, 32, 24, 24},
                                                         {Jpeg, 16, 24, 24},
                                                         {Jpeg, 4, 24, 8},
                                                         {Jpeg, 32, 32, 24},
                                                         {Jpeg, 24, 1, 8},
                                                         {Png, 16, 16, 8},
                                                         {Png, 8, 24, 8},
                                                         {Bmp, 32, 20, 16},
                                                         {Pbm, 24, 24, 1},
                                                         {Gif, 1, 24, 8}}) {
        TFreeBitmap picture = ToFreeBitmap(Blank(5, 5));
        ASSERT_TRUE(picture.ConvertToDepth(own));
        EXPECT_TRUE(ReduceBitDepthForFormat(picture, format, maximum));
        EXPECT_EQ(picture.Depth(), expected) << static_cast<int>(format) << " " << own << " " << maximum;
    }
    TFreeBitmap picture = ToFreeBitmap(Blank(5, 5));
    EXPECT_FALSE(ReduceBitDepthForFormat(picture, TPictureFormat{20}, 24));
}

TEST_F(ImageCenter, ShrinksInProportionAndNeverEnlarges) {
    for (const auto& [size, box, expected] : {std::tuple{QSize(1000, 500), QSize(200, 0), QSize(200, 100)},
                                              {{1000, 500}, {300, 100}, {200, 100}},
                                              {{500, 1000}, {94, 94}, {47, 94}},
                                              {{5000, 2}, {94, 94}, {94, 1}},
                                              {{60, 94}, {94, 0}, {60, 94}}}) {
        const QImage fitted = FitBitmapInto(Blank(size.width(), size.height()), box.width(), box.height()).value();
        EXPECT_EQ(fitted, Blank(expected.width(), expected.height()));
    }
    EXPECT_FALSE(FitBitmapInto(Blank(9, 9), 0, 0));

    const std::string text = EncodeString(Photo("a.gif"), TEncoding::Zm);
    const std::string resized = ResizeEncodedPicture(text, 35, 0, TEncoding::Mime64).value();
    EXPECT_EQ(Identify(DecodeString(resized, TEncoding::Mime64), "%m %wx%h"), "JPEG 35x23");
    EXPECT_FALSE(ResizeEncodedPicture("hexbin:/00", 35, 0, TEncoding::Mime64));
}

TEST_F(ImageCenter, NotesTheResolutionRoundedAndKeepsItInTheFile) {
    const TImageCenter& center = TImageCenter::Instance();
    EXPECT_EQ(center.PictureDpi(), (TResolution{0, 0}));
    const QImage scan =
        LoadBitmapFromStream(Photo("a.png", {"-units", "PixelsPerCentimeter", "-density", "100x59"})).value();
    EXPECT_EQ(center.PictureDpi(), (TResolution{254, 150}));

    ASSERT_TRUE(LoadBitmapFromStream(Photo("b.png", {"-units", "PixelsPerInch", "-density", "300"})));
    EXPECT_EQ(center.PictureDpi(), (TResolution{300, 300})) << "kept as 11811 dots per metre";

    ASSERT_TRUE(LoadBitmapFromStream(Photo("a.jpg", {"-units", "PixelsPerInch", "-density", "96"})));
    EXPECT_FALSE(LoadBitmapFromStream("nothing"));
    EXPECT_EQ(center.PictureDpi(), (TResolution{96, 96}));

    EXPECT_EQ(Identify(SaveBitmapToStream(scan, TSaveFormat::Png, 1).value(), "%x %y"), "100 59");
    EXPECT_EQ(center.PictureDpi(), (TResolution{254, 150}));
}

TEST_F(ImageCenter, DamagedFilesFailAndLeaveTheLibrarysMessage) {
    const std::string png = Photo("a.png");
    EXPECT_FALSE(LoadBitmapFromStream(png.substr(0, png.size() / 2)));
    EXPECT_THAT(TImageCenter::Instance().LastMessage(), HasSubstr("corrupted PNG"));

    for (const char* name : {"crashes-ico", "crashes-psd", "claims-4-gigapixels-gif"}) {
        EXPECT_FALSE(LoadBitmapFromStream(ReadFile(SourceFile("fuzz/corpus/PictureLoader/") + name).value())) << name;
    }
    // NOLINTNEXTLINE(bugprone-string-constructor): the bytes of a picture that is too large to load
    EXPECT_FALSE(LoadBitmapFromStream("P4 20000 20000\n" + std::string(50'000'000, 'x')));
    EXPECT_TRUE(LoadBitmapFromStream(png));
    EXPECT_EQ(TImageCenter::Instance().LastMessage(), "");
}

TEST_F(ImageCenter, WithoutItsReaderThereAreNoPictures) {
    const std::string png = Photo("a.png");
    SetIsolatedProgramFolder(BuiltProgram("nowhere/"));
    EXPECT_FALSE(LoadBitmapFromStream(png) || LoadBitmapFromFile("a.png") || CanLoadPicture("a.png"));
    SetIsolatedProgramFolder(BuiltProgram(""));
    EXPECT_TRUE(LoadBitmapFromStream(png) && LoadBitmapFromFile("a.png") && CanLoadPicture("a.png"));
}

TEST_F(ImageCenter, TheFilterListsTheFormatsThatTheLibraryWritesAndMetafiles) {
    EXPECT_THAT(PictureFileFilter(), StartsWith("*.bmp;*.ico;*.jpg;*.jif;*.jpeg;*.jpe;"));
    EXPECT_THAT(PictureFileFilter(), testing::EndsWith(";*.gif;*.wmf;*.emf"));
    EXPECT_THAT(PictureFileFilter(), testing::Not(testing::ContainsRegex("pcx|webp")));
}

TEST_F(ImageCenter, CapturesTheWholeScreen) {
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setPalette(QColor(10, 200, 30));
    window.setGeometry(500, 400, 50, 50);
    ShowAndWait(window);
    EXPECT_TRUE(WaitUntil([] { return CaptureDesktopBitmap().value().pixel(525, 425) == qRgb(10, 200, 30); }));
    EXPECT_EQ(CaptureDesktopBitmap().value().size(), window.screen()->size());
    EXPECT_EQ(TImageCenter::Instance().PictureDpi(), (TResolution{96, 96}));
}

TEST_F(ImageCenter, TheLibraryIsLoadedOnFirstUseAndSoughtUntilItIsThere) {
    EXPECT_EQ(TFreeImage::Instance().State(), TLibraryState::Unloaded);
    TFreeImage binding("./later.so");
    const std::string text = EncodeString(Photo("a.png"), TEncoding::Detect);
    EXPECT_FALSE(LoadBitmapFromText(text) || LoadBitmapFromFile("a.png") || CanLoadPicture("a.wmf") ||
                 SaveBitmapToText(Blank(9, 9), TSaveFormat::Png, 24) || FitBitmapInto(Blank(9, 9), 20) ||
                 CaptureDesktopBitmap());
    EXPECT_EQ(PictureFileFilter(), "");
    EXPECT_EQ(binding.State(), TLibraryState::FileMissing);

    binding.LoadFreeImage("libz.so.1");
    EXPECT_EQ(binding.State(), TLibraryState::EntryMissing);

    link_map* installed = nullptr;
    ASSERT_EQ(dlinfo(dlopen("libfreeimage.so.3", RTLD_LAZY), RTLD_DI_LINKMAP, &installed), 0);
    std::filesystem::create_symlink(installed->l_name, "later.so");
    EXPECT_TRUE(LoadBitmapFromText(text));
    EXPECT_EQ(binding.State(), TLibraryState::Ready);
}

}  // namespace
