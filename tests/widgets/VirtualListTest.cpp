// Items, managers and folders.

#include <QHeaderView>
#include <QScrollBar>

#include "tests/widgets/VirtualList.h"

namespace {

TEST(VirtualListItems, AnswerFromTheirAttributesWithoutAList) {
    TVirtualListItemManager manager;
    TXmlDoc node;
    TVirtualListItemStd& item = manager.AddNodeItem("key", "caption", &node, "parent", "Image");
    item.SetColumnValue(1, TColumnValue::Text, "value");
    item.SetFlag(TItemFlag::Expanded, true);
    EXPECT_THAT(manager.Items(), testing::ElementsAre(&item));
    EXPECT_EQ(item.Data().Data(), &node);
    EXPECT_THAT(
        item.Data().SaveToString(),
        testing::HasSubstr(R"(ColIdx0="key" Col0="caption" Image="Image" Folder="parent" Col1="value" Expanded="1")"));

    EXPECT_EQ(item.GetText(TItemText::SortKey, 0), "key");
    EXPECT_EQ(item.GetText(TItemText::SortKey, 1), "value");
    EXPECT_EQ(item.GetText(TItemText::SelectedImage, 0), "Image");
    EXPECT_EQ(item.GetText(TItemText::Image, 1), "");
    item.SetColumnCount(1);
    EXPECT_EQ(item.GetText(TItemText::Column, 0), "caption");
    EXPECT_EQ(item.GetText(TItemText::Column, 1), "");
}

TEST_F(VirtualList, FoldersComeWithTheirFirstItemAndGoWithTheirLast) {
    TVirtualListItemStd& origin = Add("origin", "2::>ETSI");
    TVirtualListItemStd& witness = Add("witness", R"( 1 ::> ICP \ deep)");
    TVirtualListItemStd& receipt = Add("receipt", "2::>ignored");
    EXPECT_EQ(Outline(List), "ETSI(origin receipt) ICP(deep(witness))");
    EXPECT_EQ(List.Count(), 6);
    EXPECT_EQ(List.FindFolder("1\\deep", false)->Item->GetText(TItemText::SortKey), "1\\deep");
    EXPECT_EQ(List.FindFolder("1\\DEEP", false), nullptr);
    UseColumns();
    EXPECT_EQ(Outline(List), "ICP(deep(witness)) ETSI(origin receipt)");

    List.ReleaseFolder("2");
    List.ReleaseFolder("absent");
    List.Manager().RemoveItem(witness);
    List.Manager().RemoveItem(origin);
    EXPECT_EQ(Outline(List), "ETSI(receipt)");

    static_cast<TVirtualListItemStd*>(List.GetItem(0))->SetFlag(TItemFlag::AutoFree, false);
    List.Manager().RemoveItem(receipt);
    EXPECT_EQ(Outline(List), "ETSI");
    EXPECT_EQ(List.Manager().Count(), 1);
}

TEST_F(VirtualList, ARefreshMovesRenamesAndResortsButMakesNoCycle) {
    UseColumns();
    TVirtualListItemStd& b = Add("b", "old");
    TVirtualListItemStd& c = Add("C");
    Add("a");
    Add("inside", "C");
    const auto change = [&](TVirtualListItemStd& item, TItemProperty property, const std::string& text) {
        item.SetProperty(property, text);
        List.Manager().Refresh(item);
        return Outline(List);
    };
    EXPECT_EQ(Outline(List), "a C{inside} old(b)");
    EXPECT_EQ(change(b, TItemProperty::Folder, "new"), "a C{inside} new(b)");
    EXPECT_EQ(change(b, TItemProperty::Folder, ""), "a b C{inside}");

    List.SelectFirst();
    EXPECT_EQ(change(c, TItemProperty::Caption, "0"), "0{inside} a b");
    EXPECT_EQ(Focused(), "a");
    EXPECT_EQ(change(b, TItemProperty::Folder, "0"), "0{b inside} a");
    EXPECT_EQ(change(c, TItemProperty::Folder, "b"), "0{b inside} a");
}

TEST_F(VirtualList, SortsAsTheLocaleDoes) {
    QLocale::setDefault(QLocale("pt_BR"));
    UseColumns();
    for (const char* caption : {"Zé", "Érica", "ana", "Eva", "\xC1gua"}) {
        Add(caption);
    }
    EXPECT_EQ(Outline(List), "Água ana Érica Eva Zé");
}

TEST_F(VirtualList, OneManagerFeedsSeveralListsThatEachFilterAndMayEndFirst) {
    auto other = std::make_unique<TVirtualList>();
    other->OnFilter = [](TVirtualList&, const TVirtualListItem& item, bool& accept) {
        accept = !item.GetText(TItemText::Column).starts_with("hidden");
    };
    other->OnCreateFolder = [](TVirtualList&, const std::string&, bool& expanded, std::string&) { expanded = false; };
    TVirtualListItemStd& a = Add("a", "f");
    Add("hidden", "f");
    Add("b", "hidden folder");
    List.Manager().AttachList(*other, true);
    EXPECT_EQ(Outline(*other), "f{a} b");
    EXPECT_EQ(other->Manager().Count(), 1);
    EXPECT_EQ(other->FocusedItem(), other->GetItem(0));

    a.OnAccept = [&](const TVirtualList& list) { return &list == &List; };
    List.Manager().Refresh();
    EXPECT_EQ(Outline(*other), "b");
    other.reset();
    Add("c", "f");
    EXPECT_EQ(Outline(List), "f(a hidden c) hidden folder(b)");
}

TEST_F(VirtualList, ADetachedOrEndedManagerTakesItsItemsAndTheirFoldersAlong) {
    auto manager = std::make_unique<TVirtualListItemManager>();
    manager->AddNodeItem("0", "root", nullptr, "", "").SetFlag(TItemFlag::Expanded, true);
    manager->AddNodeItem("0:1", "child", nullptr, "0", "");
    manager->AddNodeItem("0:1:0", "leaf", nullptr, "0\\made", "");
    manager->AttachList(List, true);
    EXPECT_EQ(Outline(List), "root(child made(leaf))");

    manager->AttachList(List, false);
    EXPECT_EQ(List.Count(), 0);
    manager->AttachList(List, true);
    List.RemoveAll();
    EXPECT_EQ(List.Count() + List.Manager().Count(), 0);
    manager->Refresh(List);
    EXPECT_EQ(List.Count(), 4);
    manager.reset();
    EXPECT_EQ(List.Count() + List.Manager().Count(), 0);
}

TEST_F(VirtualList, TheFocusPassesToThePreviousLineOrElseTheNext) {
    for (const bool inUpdate : {false, true}) {
        TVirtualListItemStd& first = Add("first");
        Add("below", "first");
        Add("last of folder", "f");
        TVirtualListItemStd& end = Add("end");
        List.SelectFirst();
        if (inUpdate) {
            List.BeginUpdate();
        }
        List.Manager().RemoveItem(first);
        EXPECT_EQ(Focused(), "f");
        List.EndUpdate();
        EXPECT_EQ(Focused(), "f");

        QTest::keyClick(&Tree, Qt::Key_End);
        List.Manager().RemoveItem(end);
        EXPECT_EQ(Focused(), "last of folder");
        List.Manager().Clear();
        EXPECT_EQ(List.FocusedItem(), nullptr);
    }
}

TEST_F(VirtualList, AnUpdateNestsAndLeavesTheViewAsTheUserHadIt) {
    for (int n = 0; n < 60; ++n) {
        Add(std::to_string(n), n < 2 ? "closed" : "open");
    }
    Tree.collapse(Tree.model()->index(0, 0));
    List.SelectFirst();
    QTest::keyClick(&Tree, Qt::Key_End);
    const std::string before = Outline(List);
    const int position = Tree.verticalScrollBar()->value();
    ASSERT_GT(position, 0);

    List.Manager().BeginUpdateLists();
    List.BeginUpdate();
    Add("new", "later");
    List.EndUpdate();
    EXPECT_FALSE(Tree.updatesEnabled());
    List.Manager().EndUpdateLists();
    EXPECT_TRUE(Tree.updatesEnabled());
    EXPECT_EQ(Outline(List), before + " later(new)");
    EXPECT_EQ(Focused(), "59");
    EXPECT_EQ(Tree.verticalScrollBar()->value(), position);
}

TEST_F(VirtualList, ALayoutTextReplacesTheColumns) {
    UseColumns();
    List.SetLayout(R"(<Layout><Columns><Column Caption="A" Adjust="1"/><Column Caption="B" Width="70" Align="Right"/>
                      <Column Caption="C" Width="30"/></Columns></Layout>)");
    const QHeaderView& header = *Tree.header();
    ASSERT_EQ(header.count(), 3);
    EXPECT_EQ(header.sectionSize(0), Tree.viewport()->width() - 100);
    EXPECT_TRUE(Tree.model()->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignRight);

    List.SetLayout("");
    EXPECT_TRUE(header.isHidden());
    EXPECT_EQ(header.length(), Tree.viewport()->width());
}

}  // namespace
