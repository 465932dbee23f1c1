#include <gtest/gtest.h>

#include <QCursor>
#include <QPixmap>

#include "core/UnitResourceCenter/TResourceCenter.h"
#include "resources/WidgetTestBag.h"
#include "widgets/UnitCursors.h"

namespace {

TEST(Cursors, ComeFromTheResourcesOrElseFromTheDesktop) {
    const TResourceCenter resources(WidgetTestBag());
    for (const TScreenCursor number : {TScreenCursor::Glass, TScreenCursor::Hand}) {
        const QCursor cursor = ScreenCursor(number);
        const QImage picture = cursor.pixmap().toImage();
        ASSERT_EQ(picture.size(), QSize(24, 24));
        EXPECT_EQ(qAlpha(picture.pixel(23, 0)), 0);
        EXPECT_GT(qAlpha(picture.pixel(cursor.hotSpot())), 0);
    }
    const TResourceCenter empty;
    EXPECT_EQ(ScreenCursor(TScreenCursor::Hand).shape(), Qt::OpenHandCursor);
}

}  // namespace
