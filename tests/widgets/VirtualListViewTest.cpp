// What the user sees of a list, and does to it.

#include <QApplication>
#include <QHeaderView>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>

#include "tests/support/Waiting.h"
#include "tests/widgets/VirtualList.h"

namespace {

using testing::ElementsAre;

int CountPixels(const QImage& image, const std::function<bool(QColor)>& matches) {
    int count = 0;
    for (int n = 0; n < image.width() * image.height(); ++n) {
        count += matches(image.pixelColor(n % image.width(), n / image.width()));
    }
    return count;
}

void DoubleClick(QTreeView& tree, QPoint position) {
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, position);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, position);
}

TEST_F(VirtualList, ChecksSpreadDownwardsAndAreSummedUpwards) {
    TVirtualListItemStd& a = Add("a", "top\\f");
    TVirtualListItemStd& b = Add("b", "top\\f");
    TVirtualListItemStd& c = Add("c", "top");
    std::vector<std::string> events;
    List.OnChange = [&](TVirtualList&) { events.push_back("change " + Focused()); };
    List.OnCheckChange = [&](TVirtualList&) { events.push_back(Outline(List)); };
    List.SetChecked(a);
    EXPECT_THAT(List.CheckedItems(), testing::IsEmpty());
    List.SetOption(TListOption::CheckBoxes, true);
    EXPECT_EQ(Outline(List), "[-]top([-]f([x]a b) c)");
    EXPECT_FALSE(List.IsChecked(*List.GetItem(0)));

    QTest::mouseClick(Tree.viewport(), Qt::LeftButton, {}, CellOf("top").topLeft() + QPoint(9, 9));
    DoubleClick(Tree, CellOf("b").topLeft() + QPoint(26, 9));
    QTest::keyClick(&Tree, Qt::Key_Up);
    QTest::keyClick(&Tree, Qt::Key_Space);
    EXPECT_THAT(events, ElementsAre("change top", "[x]top([x]f([x]a [x]b) [x]c)", "[-]top([-]f([x]a b) [x]c)",
                                    "[-]top(f(a b) [x]c)"));

    List.SetChecked(b);
    EXPECT_THAT(List.CheckedItems(), ElementsAre(&b, &c));
    EXPECT_TRUE(WaitUntil([&] { return events.back() == "change a"; }));
}

TEST_F(VirtualList, WorksFromTheKeyboard) {
    UseColumns();
    Add("Ana", "k::>People").SetColumnValue(1, TColumnValue::Text, "Bruna's friend");
    Add("Bia", "k::>People");
    Add("Bruno", "k::>People");
    std::vector<std::string> events;
    List.OnItemActivate = [&](TVirtualList&) { events.push_back("activate " + Focused()); };
    List.OnKeyUpEvent = [&](TVirtualList&, TListKey key) { events.push_back(std::to_string(static_cast<int>(key))); };
    List.OnFolderToggle = [&](TVirtualList&, const std::string& key, bool expanded, const std::string& image) {
        events.push_back(key + (expanded ? " opens " : " closes ") + image);
    };
    EXPECT_EQ(List.focusProxy(), &Tree);

    QTest::mouseClick(Tree.viewport(), Qt::LeftButton, {}, CellOf("Ana", 1).center());
    EXPECT_THAT(Tree.selectionModel()->selectedIndexes(), ElementsAre(Tree.currentIndex().siblingAtColumn(0)));
    QTest::keyClicks(&Tree, "bR");
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Home, Qt::Key_Left}) {
        QTest::keyClick(&Tree, key);
    }
    EXPECT_FALSE(HasFlag(*List.GetItem(0), TItemFlag::Expanded));
    QTest::keyClick(&Tree, Qt::Key_Right);
    EXPECT_THAT(events, ElementsAre("activate Bruno", "13", "45", "46", "k closes VirtualListFolder",
                                    "k opens VirtualListFolder"));
}

TEST_F(VirtualList, ADoubleClickActivatesALeafThatItHits) {
    Add("leaf", "folder");
    int activated = 0;
    List.OnItemActivate = [&](TVirtualList&) { ++activated; };
    DoubleClick(Tree, CellOf("leaf").center());
    EXPECT_EQ(activated, 0);
    DoubleClick(Tree, CellOf("leaf").topLeft() + QPoint(9, 9));
    EXPECT_EQ(activated, 1);

    List.SetOption(TListOption::FullRowSelect, true);
    DoubleClick(Tree, CellOf("leaf").center());
    DoubleClick(Tree, CellOf("folder").center());
    EXPECT_EQ(activated, 2);
    EXPECT_EQ(Outline(List), "folder{leaf}");
}

TEST_F(VirtualList, AHeaderClickSortsUnlessThatIsSwitchedOff) {
    UseColumns();
    for (const auto& [name, value] : {std::pair{"a", "2"}, {"B", "3"}, {"c", "1"}}) {
        Add(name).SetColumnValue(1, TColumnValue::Text, value);
    }
    const auto clickHeader = [&](int x) {
        QTest::mouseClick(Tree.header()->viewport(), Qt::LeftButton, {}, {x, 5});
        return Outline(List);
    };
    EXPECT_EQ(clickHeader(50), "c B a");
    EXPECT_EQ(clickHeader(250), "c a B");
    List.SetOption(TListOption::HeaderSort, false);
    EXPECT_EQ(clickHeader(50), "c a B");
}

TEST_F(VirtualList, APopUpRequestFocusesItsLineFirst) {
    Add("a");
    Add("b");
    std::vector<std::string> events;
    List.OnChange = [&](TVirtualList&) { events.emplace_back("change"); };
    QContextMenuEvent request(QContextMenuEvent::Mouse, CellOf("b").center(), {});
    QApplication::sendEvent(Tree.viewport(), &request);
    EXPECT_EQ(Focused(), "");

    List.OnPopup = [&](TVirtualList&) { events.push_back("menu for " + Focused()); };
    QApplication::sendEvent(Tree.viewport(), &request);
    EXPECT_THAT(events, ElementsAre("change", "menu for b"));
}

TEST_F(VirtualList, ADropNamesTheFolderOfItsTarget) {
    Add("dragged");
    Add("leaf", "k::>Folder");
    List.SetOption(TListOption::AutoDrag, true);
    std::vector<std::string> folders;
    List.OnDrop = [&](TVirtualList&, const std::string& folder) { folders.push_back(folder); };

    QWindow* window = List.windowHandle();
    const auto pointOn = [&](const char* caption) { return Tree.viewport()->mapTo(&List, CellOf(caption).center()); };
    for (const char* target : {"Folder", "leaf"}) {
        QTest::mousePress(window, Qt::LeftButton, {}, pointOn("dragged"));
        QTest::mouseMove(window, pointOn("dragged") + QPoint(20, 0));
        // The next move starts the drag, and returns only after the drop.
        QTimer::singleShot(0, [&] {
            QTest::mouseMove(window, pointOn(target) + QPoint(5, 0));
            QTest::mouseMove(window, pointOn(target));
            QTest::mouseRelease(window, Qt::LeftButton, {}, pointOn(target));
        });
        QTest::mouseMove(window, pointOn("dragged") + QPoint(40, 0));
    }
    EXPECT_THAT(folders, ElementsAre("k", "k::>Folder"));
    EXPECT_EQ(Outline(List), "dragged Folder(leaf)");
}

TEST_F(VirtualList, DrawsPicturesStaticTextAndOwnHeights) {
    Add("large").SetProperty(TItemProperty::Image, "Green");
    Add("faint").SetProperty(TItemProperty::Image, "GHOSTEDGreen");
    Add("missing").SetProperty(TItemProperty::Image, "Missing");
    Add("static").SetColumnValue(0, TColumnValue::Static, "MMMM");
    TVirtualListItemStd& both = Add("both");
    both.SetProperty(TItemProperty::SelImage, "Green");
    both.SetColumnValue(0, TColumnValue::StateImage, "Green");
    auto tall = std::make_unique<TVirtualListItem>();
    tall->OnGetText = [](TItemText kind, int) {
        return kind == TItemText::Column || kind == TItemText::Height ? "50" : "";
    };
    List.Manager().AddItem(std::move(tall));

    const auto count = [&](const char* caption, QColor color) {
        const QImage cell = Screenshot(*Tree.viewport()).copy(CellOf(caption));
        return CountPixels(cell, [&](QColor pixel) {
            return std::abs(pixel.red() - color.red()) + std::abs(pixel.green() - color.green()) +
                       std::abs(pixel.blue() - color.blue()) <
                   24;
        });
    };
    constexpr int LowerHalf = 16 * 8;  // the upper half of "Green" is magenta
    EXPECT_EQ(count("large", Qt::green), LowerHalf);
    EXPECT_EQ(count("faint", QColor(128, 255, 128)), LowerHalf);
    EXPECT_EQ(count("large", Qt::magenta) + count("missing", Qt::magenta), 0);
    EXPECT_EQ(count("both", Qt::green), LowerHalf);
    QTest::mouseClick(Tree.viewport(), Qt::LeftButton, {}, CellOf("both").center());
    Tree.clearFocus();
    EXPECT_EQ(count("both", Qt::green), 2 * LowerHalf);

    EXPECT_EQ(count("static", Qt::darkRed), 0);
    EXPECT_LT(CellOf("50").height(), 50);
    List.SetOption(TListOption::StaticText, true);
    List.SetOption(TListOption::VariableHeight, true);
    EXPECT_GT(count("static", Qt::darkRed), 0);
    EXPECT_EQ(CellOf("50").height(), 50);
    EXPECT_LT(CellOf("static").height(), 50);
}

TEST_F(VirtualList, ShowsOutsideTextPlainlyAndOnOneLine) {
    UseColumns();
    Add("short");
    Add("<b>Signer</b>\r\n<img src='/etc/passwd'> of a name too long for its column");
    const QString shown = "<b>Signer</b>  <img src='/etc/passwd'> of a name too long for its column";
    const auto hintOf = [&](const QString& caption) {
        QHelpEvent hover(QEvent::ToolTip, CellOf(caption).center(), {});
        QApplication::sendEvent(Tree.viewport(), &hover);
        QTextDocument hint;
        hint.setHtml(QToolTip::text());
        return hint.toPlainText();
    };
    EXPECT_EQ(hintOf("short"), "");
    EXPECT_EQ(hintOf(shown), shown.simplified());
}

}  // namespace
