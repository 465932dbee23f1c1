#include <cmath>

#include <gmock/gmock.h>

#include <QAbstractItemModel>

#include "components/UnitDownloadMeter/TConnectionMeter.h"
#include "core/TCoreRuntime.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "net/UnitDownloadEngine/TJobManager.h"
#include "tests/support/Windows.h"

namespace {

const QColor Background(Qt::white);
const QColor BlockColor(Qt::darkGreen);

class ConnectionMeter : public testing::Test {
protected:
    ConnectionMeter() {
        DownloadEngineStart();
        Job = JobManager().NewTaskJob();
        Job->SetFlag("Selected", true);
        SetRange(1, "progress", 0, 999, 500);
        SetRange(2, "progress", 100, 100, 100);
        SetRange(3, "complete", 0, 999, 1000);
        Job->SetInteger("Download.Ranges.Count", 3);
        Meter.SetMeterColor(Background);
        Meter.SetBlockColor(BlockColor);
        Meter.resize(200, 70);
        ShowAndWait(Meter);
        Meter.SetJob(*Job);
    }

    void SetRange(int range, const std::string& status, int start, int end, int position) const {
        const std::string key = "Download.Ranges." + std::to_string(range) + ".";
        Job->SetValue(key + "Status", status);
        Job->SetSize(key + "Start", start);
        Job->SetSize(key + "End", end);
        Job->SetSize(key + "Position", position);
    }

    QImage Picture() { return Meter.viewport()->grab().toImage(); }

    /// The bar of a row, inside its margin of 2 pixels.
    QRect Bar(int row) const { return Meter.visualRect(Meter.model()->index(row, 1)).adjusted(2, 2, -2, -2); }

    /// How the middle line of a bar is painted: "#" for a block, "." for what is left.
    std::string Line(const QImage& picture, int row) const {
        const QRect bar = Bar(row);
        std::string line;
        for (int x = bar.left(); x <= bar.right(); ++x) {
            line += picture.pixelColor(x, bar.center().y()) == BlockColor ? '#' : '.';
        }
        return line;
    }

    /// Blocks of 5 pixels with gaps of 1, up to the done width.
    static std::string Blocks(int width, int done) {
        std::string line;
        for (int x = 0; x < width; ++x) {
            line += x < done && x % 6 != 5 ? '#' : '.';
        }
        return line;
    }

    TCoreRuntime Runtime;
    TDownloadEngine Engine;
    std::unique_ptr<TJobItem> Job;
    TConnectionMeter Meter;
};

TEST_F(ConnectionMeter, DrawsTheDoneShareOfEachRangeInProgressAsBlocks) {
    EXPECT_EQ(Meter.model()->rowCount(), 3);
    EXPECT_EQ(Meter.rowHeight(0), 16);
    const QImage picture = Picture();
    const int width = Bar(0).width();
    EXPECT_EQ(Line(picture, 0), Blocks(width, static_cast<int>(std::ceil(500.0 / 999 * width))));
    EXPECT_EQ(Line(picture, 1), std::string(Bar(1).width(), '.')) << "a range whose start is its end";
    EXPECT_EQ(Line(picture, 2), std::string(Bar(2).width(), '.')) << "a complete range";

    const QRect number = Meter.visualRect(Meter.model()->index(0, 0));
    EXPECT_EQ(number.width(), Meter.fontMetrics().horizontalAdvance("A#9A"));
    EXPECT_NE(picture.copy(number), QImage(number.size(), picture.format())) << "the range's number";

    SetRange(1, "progress", 0, 999, 999);
    Job->SetInteger("Download.Ranges.Count", 1);
    Meter.UpdateRows();
    EXPECT_EQ(Meter.model()->rowCount(), 1);
    EXPECT_EQ(Line(Picture(), 0), Blocks(width, width));
}

TEST_F(ConnectionMeter, ShowsTheRangesOfAJobThatNoLongerWantsToDownloadAlike) {
    const QImage selected = Picture();
    Job->SetFlag("Selected", false);
    Meter.UpdateRows();
    const QImage picture = Picture();
    EXPECT_EQ(picture, selected);
    EXPECT_EQ(Line(picture, 0), Blocks(Bar(0).width(), static_cast<int>(std::ceil(500.0 / 999 * Bar(0).width()))));
}

}  // namespace
