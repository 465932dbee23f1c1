// Filling a list on screen must grow with the number of items, not with its square.

#include <random>

#include <QApplication>

#include "bench/support/Measure.h"
#include "core/UnitResourceCenter/TResourceCenter.h"
#include "tests/support/TSandbox.h"
#include "widgets/UnitVirtualList/TVirtualList.h"

namespace {

constexpr int FolderCount = 50;

/// The items come in no order, and the list sorts them.
void Fill(TVirtualList& list, int count) {
    std::mt19937 random;
    list.BeginUpdate();
    for (int n = 0; n < count; ++n) {
        const std::string folder = std::to_string(random() % FolderCount);
        list.Manager().AddNodeItem("", "Item " + std::to_string(random()), nullptr, "All\\Folder " + folder, "");
    }
    list.EndUpdate();
    list.grab();  // lays the tree out and paints it
}

double SecondsToFill(int count) {
    TVirtualList list;
    list.AddColumn("Name");
    list.ApplyLayout();
    list.show();
    QApplication::processEvents();
    return BestSeconds([&] { Fill(list, count); }, 1);
}

}  // namespace

int main(int argc, char** argv) {
    const TSandbox sandbox(TSandbox::WithDisplay);
    const QApplication application(argc, argv);
    const TResourceCenter resources;

    ReportGrowth("list: add 20,000 items in folders", "2,000", SecondsToFill, 20'000);
}
