#include <gmock/gmock.h>

#include "platform/desktop/animation/TAnimate.h"
#include "tests/support/Waiting.h"
#include "tests/support/Windows.h"

namespace {

TEST(Animate, EachNamePlaysItsOwnPictureAndRestsOnItsFirstFrame) {
    QWidget window;
    TAnimate video(&window);
    ShowAndWait(window);
    std::vector<QImage> seen = {Screenshot(video)};

    for (const char* name : {"AVISIGN", "AVICERT", "AVITSTAMP", "AVITSTAMP2", "AVIUPD"}) {
        SCOPED_TRACE(name);
        video.SetResName(name);
        const QImage first = Screenshot(video, name);
        EXPECT_EQ(std::ranges::count(seen, first), 0);
        seen.push_back(first);

        video.SetActive(true);
        EXPECT_TRUE(WaitUntil([&] { return Screenshot(video) != first; }));
        video.SetActive(false);
        EXPECT_TRUE(Screenshot(video) == first);
    }
    video.SetResName("unknown");
    EXPECT_TRUE(Screenshot(video) == seen.front());
}

}  // namespace
