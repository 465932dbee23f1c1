#include <algorithm>
#include <vector>

#include <QLabel>

#include "components/UnitDownloadMeter/TConnectionMeter.h"
#include "tests/components/UnitMMedia/TMMediaTest.h"
#include "tests/support/Servers.h"

using namespace testing;

namespace {

class RemoteSource : public TMMediaTest {
protected:
    TConnectionMeter* Meter() const { return Box->findChild<TConnectionMeter*>("Meter"); }
    QLabel& Status() const { return Control<QLabel>(*Box, "Status"); }

    /// The pixels of the meter's bars that its blocks cover.
    int BlockPixels() const {
        const QImage picture = Meter()->viewport()->grab().toImage();
        const QRgb block = Meter()->BlockColor().rgb();
        int count = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = Meter()->columnViewportPosition(1); x < picture.width(); ++x) {
                count += picture.pixel(x, y) == block ? 1 : 0;
            }
        }
        return count;
    }

    /// Slow enough, and in small enough pieces, that the meter can be seen at work.
    const TNginx Server{"limit_rate 30k; sendfile off; output_buffers 1 4k;"};
};

TEST_F(RemoteSource, ComesThroughTheDownloadEngineWithItsMeter) {
    MakeVideo("clip.avi");
    Server.Publish("media/clip.avi", *ReadFile("clip.avi"));
    Box->SetRemoteSource("URL,AVI," + Server.Url("/media/clip.avi") + ",ignored");
    ASSERT_NE(Meter(), nullptr);
    EXPECT_EQ(Control<QLabel>(*Box, "MeterLabel").text(), "Fetchora Accellerated Video");
    EXPECT_EQ(Meter()->height(), 70);
    EXPECT_THAT(ClippedTexts(Window), IsEmpty());

    int rows = 0;
    std::vector<int> blocks;  // each time that they changed
    std::string progress;
    ASSERT_TRUE(WaitUntil([&] {
        if (Meter()) {
            if (const int pixels = BlockPixels(); blocks.empty() || pixels != blocks.back()) {
                blocks.push_back(pixels);
                if (pixels > 0) {
                    Screenshot(Window, "media-meter");
                }
            }
            rows = std::max(rows, Meter()->model()->rowCount());
            progress = Status().isVisible() ? Status().text().toStdString() : progress;
        }
        return Box->Player().IsOpen();
    }));
    EXPECT_GT(rows, 0);
    // None before the first bytes, and none once the range is complete.
    std::erase(blocks, 0);
    EXPECT_GE(blocks.size(), 3u) << "the blocks grow as the download goes on";
    EXPECT_TRUE(std::is_sorted(blocks.begin(), blocks.end()));
    EXPECT_THAT(progress, StartsWith("Downloading... ("));
    EXPECT_EQ(Meter(), nullptr);
    EXPECT_FALSE(Status().isVisible());
    EXPECT_THAT(Box->FileName(), MatchesRegex(GetTempFolder() + "MMedia[0-9A-F]{32}\\.avi"));
    EXPECT_EQ(Box->GetValue(), ValueOf("clip.avi", "avi"));
    EXPECT_THAT(Server.Log(), HasSubstr("/media/clip.avi 206"));

    const std::string downloaded = Box->FileName();
    Box->SetValue("");
    EXPECT_FALSE(FileExists(downloaded));
    EXPECT_EQ(Changes, 0);
}

TEST_F(RemoteSource, SaysSoWhenTheDownloadFailsAndLeavesNothingBehind) {
    for (const auto& [language, text] :
         {std::pair{1, "Não foi possível abrir a mídia."}, std::pair{2, "The media could not be opened."}}) {
        Box->SetLanguage(language);
        Box->SetRemoteSource("URL,avi," + Server.Url("/missing.avi"));
        ASSERT_TRUE(WaitUntil([this] { return Status().isVisible(); }));
        EXPECT_EQ(Status().text().toStdString(), text);
        Screenshot(Window, "media-failed-" + std::to_string(language));
        EXPECT_THAT(ClippedTexts(Window), IsEmpty());
        EXPECT_EQ(Meter(), nullptr);
        EXPECT_EQ(Box->FileName(), "");
        EXPECT_EQ(Box->GetValue(), "");
        EXPECT_THAT(TempFiles(), IsEmpty());
        EXPECT_THAT(Prompts.Messages, IsEmpty());
    }

    for (const std::string source : {"URL,avi,https://127.0.0.1:1/clip.avi", "File,avi,/etc/passwd", ""}) {
        Box->SetRemoteSource(source);
        EXPECT_EQ(Meter(), nullptr) << source << " cannot start";
        EXPECT_EQ(Box->FileName(), "");
    }
}

}  // namespace
