#include <QApplication>
#include <QMenu>

#include "components/UnitPictavoBox/MulDiv.h"
#include "tests/components/UnitPictavoBox/TPictavoBoxTest.h"
#include "tests/support/Commands.h"
#include "tests/support/RealPointer.h"

namespace {

class PictureMouse : public TPictavoBoxTest {
protected:
    PictureMouse() { Box->SetToolBar(false); }  // so that nothing moves while the pointer does

    void ClickImage(double x = 0.5, double y = 0.5) {
        MovePointer(PointOf(Box->ImageControl(), x, y));
        PressPointer();
        ReleasePointer();
    }

    void ChooseFromPopup(const char* item) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << "no menu is open";
        auto* action = menu->findChild<QAction*>(item);
        ASSERT_TRUE(action);
        MovePointer(menu->mapToGlobal(menu->actionGeometry(action).center()));
        PressPointer();
        ReleasePointer();
    }
};

TEST_F(PictureMouse, HandZoomGrowsItsStepInOneDirection) {
    Box->SetValue(PngText(Quadrants({400, 300})));
    Box->SetMouseMode(4);
    std::vector<int> zooms;
    for (int click = 0; click < 3; ++click) {
        ClickImage();
        zooms.push_back(Box->Zoom());
    }
    EXPECT_THAT(zooms, testing::ElementsAre(125, 155, 190));

    Box->ApplyZoom(100);
    Box->SetMouseMode(4);
    zooms.clear();
    OutputOf({"xdotool", "keydown", "ctrl"});
    for (int click = 0; click < 4; ++click) {
        ClickImage();
        zooms.push_back(Box->Zoom());
    }
    OutputOf({"xdotool", "keyup", "ctrl"});
    EXPECT_THAT(zooms, testing::ElementsAre(75, 45, 10, 10)) << "the floor is 10, and below 15 nothing happens";
}

TEST_F(PictureMouse, HandScrollKeepsTheGrabbedPointUnderThePointer) {
    Box->SetValue(PngText(Quadrants({1000, 800})));
    QWidget& image = Box->ImageControl();
    const QPoint from = PointOf(*Box, 0.6, 0.6);
    const QPoint grabbed = image.mapFromGlobal(from);
    DragPointer(from, from - QPoint(50, 40));
    EXPECT_EQ(image.mapFromGlobal(from - QPoint(50, 40)), grabbed);
}

TEST_F(PictureMouse, ACropHasTheDisplayedScale) {
    Box->SetValue(PngText(Quadrants({100, 100})));
    Box->ApplyZoom(200);
    Box->SetMouseMode(2);
    Forget();
    QWidget& image = Box->ImageControl();
    DragPointer(PointOf(image, 0, 0), PointOf(image, 1, 1) + QPoint(15, 15));
    const QWidget* shape = Box->findChild<QWidget*>("shpCropper");
    EXPECT_TRUE(shape->isVisible()) << "what the crop will cut shows while the menu is open";
    EXPECT_EQ(shape->size(), QSize(200, 200));
    ChooseFromPopup("mnuDoCrop");
    EXPECT_TRUE(shape->isHidden());
    EXPECT_EQ(Box->Picture().size(), QSize(200, 200));
    EXPECT_EQ(Box->Zoom(), 100);
    EXPECT_EQ(Box->Picture().pixel(150, 150), qRgb(255, 255, 0));
    EXPECT_THAT(Reasons, testing::ElementsAre(11, 3));
    EXPECT_EQ(Changes, 1);
}

/// Without a selection, or with one too large to hold, a crop is refused: the picture, its zoom and the value's very
/// text stay, and nothing is reported.
TEST_F(PictureMouse, ARefusedCropChangesNothing) {
    const std::string value = WritePictureValue({PngText(Quadrants({100, 100})), TPictureType::Jpg, 50});
    QWidget* shape = Box->findChild<QWidget*>("shpCropper");
    for (const auto& [name, selection] :
         {std::pair("no selection", QRect()), std::pair("too large to hold", QRect(0, 0, 150'000, 10))}) {
        SCOPED_TRACE(name);
        Box->SetValue(value);
        Forget();
        shape->setGeometry(selection);
        Box->DoCrop();
        EXPECT_EQ(Box->Picture().size(), QSize(100, 100));
        EXPECT_EQ(Box->Zoom(), 50);
        EXPECT_THAT(Reasons, testing::IsEmpty());
        EXPECT_EQ(Box->GetValue(), value);
    }
}

TEST_F(PictureMouse, CancellingTheCropMenuKeepsThePicture) {
    Box->SetValue(PngText(Quadrants({100, 100})));
    Box->SetMouseMode(3);
    QWidget& image = Box->ImageControl();
    DragPointer(PointOf(image, 0.2, 0.2), PointOf(image, 0.5, 0.5));
    ChooseFromPopup("mnuCancelCrop");
    EXPECT_EQ(Box->Picture().size(), QSize(100, 100));
    EXPECT_EQ(Box->findChild<QWidget*>("shpCropper")->size(), QSize(100, 100)) << "the fixed size fits into the box";
}

/// Neither painting nor cropping makes the whole zoomed picture, which here would take 4.8 GB.
TEST_F(PictureMouse, AnyZoomPaintsAndCropsWithoutTheZoomedPicture) {
    Box->SetValue(PngText(Quadrants({4000, 3000})));
    Box->ApplyZoom(1000);
    EXPECT_EQ(Box->ImageSize(), QSize(40'000, 30'000));
    EXPECT_EQ(Box->grab().toImage().pixel(Box->width() / 2, Box->height() / 2), qRgb(255, 0, 0));

    Box->SetMouseMode(2);
    QWidget& image = Box->ImageControl();
    const QPoint start = PointOf(*Box, 0.25, 0.25);
    DragPointer(start, start + QPoint(100, 80));
    ChooseFromPopup("mnuDoCrop");
    EXPECT_EQ(Box->Picture().size(), QSize(100, 80));
    EXPECT_EQ(Box->Picture().pixel(50, 40), qRgb(255, 0, 0));

    Box->SetValue(PngText(Quadrants({4000, 3000})));
    Box->ApplyZoom(1'000'000);
    EXPECT_EQ(image.width(), QWIDGETSIZE_MAX);
    EXPECT_EQ(Box->grab().toImage().pixel(Box->width() / 2, Box->height() / 2), qRgb(255, 0, 0));
}

TEST_F(PictureMouse, DrawingHandsOverTheRectangle) {
    std::vector<QRect> drawn;
    Box->OnObjectDrawn = [&drawn](const QRect& rect) { drawn.push_back(rect); };
    Box->SetValue(PngText(Quadrants({200, 200})));
    Box->SetMouseMode(4);
    Box->SetMouseMode(1);
    EXPECT_EQ(Box->MouseMode(), TMouseMode::Crop);
    QWidget& image = Box->ImageControl();
    DragPointer(image.mapToGlobal(QPoint(20, 30)), image.mapToGlobal(QPoint(70, 50)));
    EXPECT_THAT(drawn, testing::ElementsAre(QRect(20, 30, 50, 20)));
    EXPECT_FALSE(QApplication::activePopupWidget());

    Box->OnObjectDrawn = nullptr;
    Box->SetMouseMode(1);
    EXPECT_EQ(Box->MouseMode(), TMouseMode::HandZoom) << "back to the mode before drawing";
}

TEST_F(PictureMouse, AClickThatMovesNothing) {
    int clicks = 0;
    Box->OnClick = [&clicks] { ++clicks; };
    Box->SetValue(PngText(Quadrants({600, 600})));
    ClickImage();
    const QPoint from = PointOf(*Box);
    DragPointer(from, from + QPoint(30, 30));
    EXPECT_EQ(clicks, 1);
}

TEST(PictureScale, RoundsHalfAwayFromZero) {
    for (const auto& [number, numerator, denominator, result] :
         std::initializer_list<std::array<std::int64_t, 4>>{{5, 100, 200, 3},
                                                            {-5, 100, 200, -3},
                                                            {4, 100, 300, 1},
                                                            {1, 100, 200, 1},
                                                            {7, -1, 2, -4},
                                                            {3, 1, 0, 0},
                                                            {2'000'000'000, 3, 2, 3'000'000'000}}) {
        EXPECT_EQ(MulDiv(number, numerator, denominator), result) << number << " " << numerator << " " << denominator;
    }
}

}  // namespace
