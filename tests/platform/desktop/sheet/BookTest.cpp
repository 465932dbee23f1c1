#include <gmock/gmock.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "platform/desktop/sheet/TF1Book.h"
#include "tests/support/Windows.h"

using namespace std::string_literals;

namespace {

class Book : public testing::Test {
protected:
    Book() {
        Cells.OnModified = [this] { ++Modifications; };
        ShowAndWait(Cells);
        Cells.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Cells, 60'000));
    }

    void GoTo(int row, int column) { Cells.setCurrentIndex(Cells.model()->index(row, column)); }

    void Type(std::string_view keys) {
        for (const char key : keys) {
            key == '\n' ? Press(Qt::Key_Return) : QTest::keyClick(QApplication::focusWidget(), key);
        }
    }

    void Press(Qt::Key key) {
        QTest::keyClick(Cells.windowHandle(), key);
        QApplication::processEvents();
    }

    TF1Book Cells;
    int Modifications = 0;
};

TEST_F(Book, ChangesOnlyTheCellsThatAreEdited) {
    Cells.Read("caf\xE9\t\t\"q\"\nold\tgone\r\n");
    EXPECT_EQ(Cells.model()->index(0, 0).data().toString().toStdString(), "café");
    EXPECT_EQ(Modifications, 0);

    GoTo(1, 0);
    Type("new\n");
    GoTo(1, 1);
    Press(Qt::Key_Delete);
    GoTo(3, 2);
    Type("far\n");
    EXPECT_EQ(Cells.Write(), "caf\xE9\t\t\"q\"\r\nnew\r\n\r\n\t\tfar\r\n");
    EXPECT_EQ(Modifications, 7);
}

TEST_F(Book, WritesWhatIsStillBeingTypedWithoutDisturbingIt) {
    std::optional<std::string> file;
    Cells.OnModified = [&] { file = Cells.Write(); };
    GoTo(0, 1);
    Type("abc");
    EXPECT_EQ(file, "\tabc\r\n");
}

TEST_F(Book, GrowsBeyondItsLastCellAndKeepsPastedTabsInOne) {
    QAbstractItemModel& model = *Cells.model();
    const QModelIndex last = model.index(model.rowCount() - 1, model.columnCount() - 1);
    model.setData(last, "a\tb\nc");
    EXPECT_EQ(Cells.Write().value_or("").substr(2 * last.row()), std::string(last.column(), '\t') + "a b c\r\n");
    EXPECT_GT(model.rowCount(), last.row() + 1);
    EXPECT_EQ(model.headerData(27, Qt::Horizontal), "AB");
}

TEST_F(Book, IsClosedByAFileOfAnotherFormat) {
    for (const std::string& file : {"\xD0\xCF\x11\xE0\0\0"s, std::string(256, '\t'), std::string(65'537, '\n')}) {
        Cells.Read(file);
        GoTo(0, 0);
        Type("x\n");
        EXPECT_EQ(Cells.Write(), std::nullopt);
        EXPECT_EQ(Modifications, 0);
        EXPECT_TRUE(Control(Cells, "lblClosed").isVisible());
    }
    Cells.Read("a");
    EXPECT_EQ(Cells.Write(), "a\r\n");
    EXPECT_FALSE(Control(Cells, "lblClosed").isVisible());
}

}  // namespace
