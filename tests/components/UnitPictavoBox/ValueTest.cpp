#include <functional>

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollArea>

#include "components/UnitPictavoBox/PictureValue.h"
#include "core/UnitFreeImage/TFreeImage.h"
#include "tests/components/UnitPictavoBox/TPictavoBoxTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using PictureValue = TPictavoBoxTest;

TEST_F(PictureValue, OfAnEmptyBoxHasNoPicture) {
    EXPECT_EQ(Box->GetValue(), "pctv:/itype=jpg,zoom=100,dpi.x=0,dpi.y=0,dpi.apply=0");
}

TEST_F(PictureValue, KeepsTheTextOfAPictureThatIsOnlyLookedAt) {
    const std::string bare = PngText(Quadrants({40, 30}));
    Box->SetValue(bare);
    EXPECT_EQ(Box->Picture().size(), QSize(40, 30));
    EXPECT_THAT(ItemsOf(Box->GetValue()),
                ElementsAre("image=" + bare, "itype=jpg", "zoom=100", "dpi.x=0", "dpi.y=0", "dpi.apply=0"));

    const std::string value = WritePictureValue({bare, TPictureType::Png4, 50, 300, 300, true});
    Box->SetValue(value);
    EXPECT_EQ(Box->ImageSize(), QSize(20, 15));
    Box->ApplyZoom(200);
    Box->ApplyZoom(50);
    EXPECT_EQ(Box->GetValue(), value);

    TPictavoBox other(&Window);
    EXPECT_EQ(other.PictureType(), TPictureType::Png4) << "the type last read is every new picture's";
}

TEST_F(PictureValue, ReadsItsNamesInAnyCaseAndAnUnknownTypeAsPng) {
    const std::string image = PngText(Quadrants({8, 8}));
    using TItems = std::vector<std::string>;
    for (const auto& [name, items, type, zoom] :
         std::initializer_list<std::tuple<const char*, TItems, TPictureType, int>>{
             {"capitals", {"IMAGE=" + image, "ITYPE=png8", "Zoom=75"}, TPictureType::Png8, 75},
             {"unknown type", {"image=" + image, "itype=gif"}, TPictureType::Png, 100},
             {"type in capitals", {"image=" + image, "itype=PNG1"}, TPictureType::Png, 100},
             {"no type", {"image=" + image, "zoom=x"}, TPictureType::Png, 100},
             {"no zoom at all", {"image=" + image, "itype=png", "zoom=0"}, TPictureType::Png, 100},
             {"a zoom below 0", {"image=" + image, "itype=png", "zoom=-40"}, TPictureType::Png, 100}}) {
        SCOPED_TRACE(name);
        Box->SetValue("pctv:/" + TNameValueList(items).CommaText());
        EXPECT_EQ(Box->PictureType(), type);
        EXPECT_EQ(Box->Zoom(), zoom);
        EXPECT_EQ(Box->ImageSize(), QSize(8, 8) * zoom / 100);
        EXPECT_EQ(ImageOf(Box->GetValue()), image);
        EXPECT_THAT(ItemsOf(Box->GetValue()), testing::Contains(std::string("itype=") + PictureTypeName(type).data()));
    }
}

TEST_F(PictureValue, ItemsInCommaText) {
    Box->SetValue(R"(pctv:/"image=hexbin2:/a b",zoom=50)");
    EXPECT_FALSE(Box->HasImage());
    EXPECT_EQ(ImageOf(Box->GetValue()), "hexbin2:/a b") << "a picture that does not decode is not lost";
    EXPECT_EQ(Box->Zoom(), 100);
}

TEST_F(PictureValue, SetIsNoChangeOfTheUsersButEveryStepIsReported) {
    Box->SetValue(WritePictureValue({PngText(Quadrants({8, 8})), TPictureType::Png, 100}));
    EXPECT_EQ(Changes, 0);
    EXPECT_THAT(Reasons, ElementsAre(11, 6));

    Forget();
    Box->ApplyZoom(300);
    EXPECT_EQ(Changes, 1);
    EXPECT_THAT(Reasons, ElementsAre(11));
}

TEST_F(PictureValue, SetIntoALockedBoxIsNoChangeEither) {
    Box->SetLocked(true);
    Box->SetValue(WritePictureValue({PngText(Quadrants({8, 8})), TPictureType::Png, 100}));
    Box->ClearImage();
    EXPECT_EQ(Changes, 0);
    EXPECT_THAT(Reasons, ElementsAre(11, 6, 11, 0));
    Box->SetLocked(false);
    Box->ClearImage();
    EXPECT_EQ(Changes, 1);
}

TEST_F(PictureValue, AChangedPictureIsWrittenAnewInItsType) {
    const std::string image = PngText(Quadrants({40, 20}));
    Box->SetValue(WritePictureValue({image, TPictureType::Png, 100, 96, 96, true}));
    Forget();
    Box->RotateImage();
    EXPECT_THAT(Reasons, ElementsAre(11, 9));
    EXPECT_EQ(Changes, 1);
    const std::string value = Box->GetValue();
    EXPECT_NE(ImageOf(value), image);
    const std::optional<QImage> turned = LoadBitmapFromText(ImageOf(value));
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->size(), QSize(20, 40));
    EXPECT_EQ(turned->pixel(19, 0), qRgb(255, 0, 0)) << "a quarter turn clockwise";
    EXPECT_THAT(ItemsOf(value), testing::Contains("dpi.apply=1")) << "a turn keeps the resolution";
}

// JPEG takes no side above 65,500 pixels.
QImage TooTallForJpeg() {
    return Quadrants({2, 70'000});
}

QSize SizeOfImageIn(const std::string& value) {
    const std::optional<QImage> picture =
        LoadBitmapFromText(TNameValueList::FromCommaText(value.substr(PictureValuePrefix.size())).Value("image"));
    return picture ? picture->size() : QSize();
}

TEST_F(PictureValue, APictureThatCannotBeWrittenInItsTypeIsWrittenAsPng) {
    const std::string image = PngText(TooTallForJpeg());
    Box->SetValue(WritePictureValue({image, TPictureType::Jpg, 100}));
    Box->ApplyZoom(50);
    EXPECT_EQ(ImageOf(Box->GetValue()), image) << "a picture only looked at keeps its text";
    Box->RotateImage();
    EXPECT_EQ(SizeOfImageIn(Box->GetValue()), QSize(70'000, 2)) << "the turned picture, not the one before";
    EXPECT_THAT(ItemsOf(Box->GetValue()), testing::Contains("itype=jpg"));

    Box->ClearImage();
    EXPECT_THAT(ImageOf(Box->GetValue()), IsEmpty());
}

/// Each way of putting another picture into the box: the value holds that picture, never the text of the one before.
TEST_F(PictureValue, ANewPictureNeverTakesTheTextOfTheOneBefore) {
    const std::string tall = SaveBitmapToStream(TooTallForJpeg(), TSaveFormat::Png, 24).value();
    for (const auto& [name, replace] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
             {"assigned", [this] { Box->AssignBitmap(TooTallForJpeg(), TPictureChangeReason::Load); }},
             {"pasted",
              [this] {
                  QGuiApplication::clipboard()->setImage(TooTallForJpeg());
                  Box->PasteImage();
              }},
             {"from a stream", [this, &tall] { Box->LoadFromStream(tall); }}}) {
        SCOPED_TRACE(name);
        Box->SetValue(WritePictureValue({PngText(Quadrants({8, 8})), TPictureType::Jpg, 100}));
        EXPECT_EQ(SizeOfImageIn(Box->GetValue()), QSize(8, 8));
        replace();
        ASSERT_EQ(Box->Picture().size(), QSize(2, 70'000));
        ASSERT_EQ(Box->PictureType(), TPictureType::Jpg);
        EXPECT_EQ(SizeOfImageIn(Box->GetValue()), QSize(2, 70'000));
    }
}

/// Without the imaging library nothing can be written: whatever changed the picture, the value keeps the image that it
/// held when it was last read or written.
TEST_F(PictureValue, APictureThatCannotBeWrittenAtAllKeepsTheImageThatTheValueLastHeld) {
    const std::string image = PngText(Quadrants({40, 20}));
    for (const auto& [name, change] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
             {"turned", [this] { Box->RotateImage(); }},
             {"assigned",
              [this] {
                  Box->AssignBitmap(Quadrants({6, 6}), TPictureChangeReason::Load);
              }},
             {"pasted", [this] {
                  QGuiApplication::clipboard()->setImage(Quadrants({6, 6}));
                  Box->PasteImage();
              }}}) {
        SCOPED_TRACE(name);
        Box->SetValue(WritePictureValue({image, TPictureType::Png, 100}));
        const TFreeImage hidden("./missing.so");
        change();
        ASSERT_NE(Box->Picture().size(), QSize(40, 20));
        EXPECT_EQ(ImageOf(Box->GetValue()), image);
    }

    Box->SetValue(WritePictureValue({image, TPictureType::Png, 100}));
    Box->RotateImage();
    const std::string written = ImageOf(Box->GetValue());
    ASSERT_NE(written, image);
    const TFreeImage hidden("./missing.so");
    Box->RotateImage();
    EXPECT_EQ(ImageOf(Box->GetValue()), written) << "the image last written";
    Box->ClearImage();
    EXPECT_THAT(ImageOf(Box->GetValue()), IsEmpty()) << "no picture is no picture";
}

/// The picture routines note the resolution of each picture that they read; a picture that they did not read must not
/// take the one of a scan before it.
TEST_F(PictureValue, APastedPictureHasNoResolutionOfAnEarlierOne) {
    ReadAPictureOf300Dpi();
    QGuiApplication::clipboard()->setImage(Quadrants({6, 6}));
    Box->PasteImage();
    ASSERT_EQ(Box->Picture().size(), QSize(6, 6));
    EXPECT_EQ(Box->Dpi(), TResolution());
    EXPECT_FALSE(Box->DpiApply());

    ReadAPictureOf300Dpi();
    Box->AssignBitmap(Quadrants({6, 6}), TPictureChangeReason::Paste);
    EXPECT_EQ(Box->Dpi(), (TResolution{300, 300})) << "a caller that has just read it, as a capture does";
}

TEST_F(PictureValue, AnswersOnlyAQueryForAPicture) {
    Box->SetValue(PngText(Quadrants({6, 4})));
    const std::optional<QImage> picture = AnswerAs<QImage>(Box->QueryValue({"any", TValueType::Picture}));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), QSize(6, 4));
    EXPECT_FALSE(Box->QueryValue({"any", TValueType::String}));
}

}  // namespace
