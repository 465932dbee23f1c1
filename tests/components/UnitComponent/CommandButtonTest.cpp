#include <gmock/gmock.h>

#include <QImage>
#include <QTest>

#include "components/UnitComponent/TCommandButton.h"
#include "core/TCoreRuntime.h"
#include "core/UnitResourceCenter/TResourceCenter.h"
#include "tests/support/Windows.h"

namespace {

class CommandButton : public testing::Test {
protected:
    CommandButton() {
        WritePicture("XX_BMP_TESTCMDGOUP.BMP", Qt::green);
        WritePicture("XX_BMP_TESTCMDGODOWN.BMP", Qt::red);
        Button = new TCommandButton(&Window, "Test", "Go");
        Button->OnCommand = [this] { ++Runs; };
        Button->setGeometry({{10, 10}, Button->sizeHint()});
        Window.resize(100, 100);
        ShowAndWait(Window);
    }

    static void WritePicture(const char* name, Qt::GlobalColor colour) {
        QImage picture(24, 22, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(name, "BMP"));
    }

    QRgb Middle() const { return Button->grab().toImage().pixel(12, 11); }

    TCoreRuntime Runtime;
    QWidget Window;
    TCommandButton* Button = nullptr;
    int Runs = 0;
};

TEST_F(CommandButton, ShowsItsDownPictureWhilePressedAndRunsWhenReleasedOverItself) {
    EXPECT_EQ(Button->objectName(), "cmdGo");
    EXPECT_EQ(Button->size(), QSize(24, 22));
    EXPECT_EQ(Middle(), QColor(Qt::green).rgb());

    QTest::mousePress(Button, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(Middle(), QColor(Qt::red).rgb());
    EXPECT_EQ(Runs, 0);
    QTest::mouseRelease(Button, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(Runs, 1);
    EXPECT_EQ(Middle(), QColor(Qt::green).rgb());

    QTest::mousePress(Button, Qt::LeftButton, {}, {5, 5});
    QTest::mouseMove(Button, {60, 60});
    QTest::mouseRelease(Button, Qt::LeftButton, {}, {60, 60});
    EXPECT_EQ(Runs, 1) << "released elsewhere";
}

TEST_F(CommandButton, StaysBlankWithoutItsPictures) {
    TCommandButton blank(&Window, "Test", "Missing");
    blank.SetHint("Missing");
    EXPECT_EQ(blank.sizeHint(), QSize(24, 24));
    EXPECT_EQ(blank.accessibleName(), "Missing");
    EXPECT_FALSE(blank.grab().isNull());
}

}  // namespace
