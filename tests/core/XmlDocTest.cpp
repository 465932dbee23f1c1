#include <gtest/gtest.h>

#include "core/UnitUtils/Strings.h"
#include "core/UnitXmlDoc/TXmlDoc.h"

namespace {

std::string NamesOf(const TXmlDoc& node) {
    std::string names;
    for (const TXmlDoc& child : node.Children()) {
        names += "[" + child.Name() + "]";
    }
    return names;
}

TEST(NodePath, CreatesWhatIsMissingAndFindsItAgain) {
    TXmlDoc doc;
    TXmlDoc& b = doc.Item("A\\B");
    EXPECT_EQ(&doc.Item("\\a\\\\b\\"), &b);
    EXPECT_EQ(b.Parent(), &doc.Item(0));
    EXPECT_EQ(&doc.Item(""), &doc);

    for (const char* step : {"{:Entry}", "{:Entry}", "{5}", "{-9}", "{7:Far}", "3", "{abc", " A"}) {
        doc.Item(step);
    }
    EXPECT_EQ(NamesOf(doc), "[A][Entry][Entry][][][Far][3][{abc][ A]");
    EXPECT_EQ(doc.Item("{-1}").Name(), " A");
}

TEST(NodePath, CountsNamesakesExactlyButFindsThemInAnyCase) {
    TXmlDoc doc;
    doc.AddChild("X");
    const TXmlDoc& second = doc.AddChild("x");
    const TXmlDoc& third = doc.AddChild("X");
    EXPECT_EQ(&doc.Item("x"), &third);
    EXPECT_EQ(&doc.Item("{1:X}"), &third);
    EXPECT_EQ(&doc.Item("{0:x}"), &second);

    const TXmlDoc& accented = doc.AddChild("AÇÃO");
    EXPECT_EQ(&doc.Item("ação"), &accented);
}

TEST(NodePath, RefusesABracedStepWithoutItsNumber) {
    TXmlDoc doc;
    for (const char* step : {"{abc}", "{}", "{x:Name}", "{99999999999}"}) {
        EXPECT_THROW(doc.Item(step), EConvertError) << step;
    }
    EXPECT_EQ(doc.ChildNamed("{}\\").Name(), "{}\\");
}

TEST(NodePath, PeekingLeavesNoTrace) {
    TXmlDoc doc;
    doc.Item("A\\B").SetText("there");
    EXPECT_EQ(doc.Peek("{0}\\{0:B}").Text(), "there");
    for (const char* path : {"A\\C\\D", "{4}", "{:New}", "{1:A}"}) {
        EXPECT_EQ(doc.Peek(path).Name() + doc.Peek(path).PeekAttributeText("X"), "");
    }
    EXPECT_EQ(NamesOf(doc) + NamesOf(doc.Item("A")), "[A][B]");
}

/// The index is made late, so its rules are tried both among few children and among many.
class NameIndex : public testing::TestWithParam<int> {
protected:
    NameIndex() {
        for (int i = 0; i < GetParam(); ++i) {
            Doc.AddChild("Filler" + std::to_string(i));
        }
        Older = &Doc.AddChild("C");
        Newer = &Doc.AddChild("c");
    }

    TXmlDoc Doc;
    TXmlDoc* Older;
    TXmlDoc* Newer;
};

INSTANTIATE_TEST_SUITE_P(Children, NameIndex, testing::Values(0, 100));

TEST_P(NameIndex, ForgetsANameWhenAnyNamesakeIsDeleted) {
    Doc.DeleteNode(Older);
    EXPECT_FALSE(Doc.HasChild("C"));
    EXPECT_NE(&Doc.Item("C"), Newer);
    EXPECT_TRUE(Doc.HasChild("C"));
}

TEST_P(NameIndex, FollowsRenamingAndClearing) {
    Newer->SetName("D");
    EXPECT_EQ(Doc.TryFindChild("d"), Newer);
    EXPECT_FALSE(Doc.HasChild("C"));
    Newer->Clear();
    EXPECT_FALSE(Doc.HasChild("D"));
    EXPECT_EQ(&Doc.Item(-1), Newer);
}

TEST_P(NameIndex, KnowsTheNewestChildWhereverItStands) {
    Doc.ExchangeChildren(*Older, *Newer);
    EXPECT_EQ(&Doc.Item(-1), Older);
    EXPECT_EQ(Doc.TryFindChild("C"), Newer);
    const TXmlDoc& first = Doc.InsertChild(0, "C");
    EXPECT_EQ(Doc.TryFindChild("C"), &first);
}

TEST(XmlDoc, ValuesThatDoNotConvertReadAsZero) {
    TXmlDoc node;
    node.SetText("12a");
    EXPECT_EQ(node.GetAsInteger(), 0);
    node.SetAsInt64(5'000'000'000);
    EXPECT_EQ(node.GetAsInt64(), 5'000'000'000);
    EXPECT_EQ(node.GetAsInteger(), 0);
    node.SetText("01");
    EXPECT_FALSE(node.GetAsBoolean());
    node.SetAsDateTime(36526.5);
    EXPECT_EQ(node.Text(), "2000-01-01 12:00:00.000");
    EXPECT_EQ(node.GetAsDateTime(), 36526.5);
}

TEST(XmlDoc, AttributesAreCreatedByReadingAndCompareExactly) {
    TXmlDoc node("N");
    node.SetAttributeText("Code", "1");
    EXPECT_EQ(node.GetAttributeText("code"), "");
    node.AttributeByIndex(-1);
    EXPECT_EQ(node.AttributeCount(), 3);
    EXPECT_EQ(node.SaveToString(), "<N Code=\"1\"/>\r\n");
    node.DeleteAttribute("Code");
    node.DeleteAttribute("Missing");
    EXPECT_EQ(node.AttributeCount(), 2);
}

TEST(XmlDoc, SearchesInTheirOwnOrders) {
    TXmlDoc doc;
    doc.LoadFromString(R"(<R><A><Deep><N Id="1" Is="deepest"/></Deep><N Is="shallow"/></A><B Id="1" Is="child"/></R>)");
    EXPECT_EQ(doc.FindNamed("N"), nullptr);
    EXPECT_EQ(doc.FindNamed("n", TDepth::Subtree)->GetAttributeText("Is"), "shallow");
    EXPECT_EQ(doc.FindByAttribute("Id", "1")->GetAttributeText("Is"), "child");
    EXPECT_EQ(doc.FindByAttribute("Id", "1", TDepth::Subtree)->GetAttributeText("Is"), "deepest");
    EXPECT_EQ(doc.FindByAttribute("Id", "", TDepth::Subtree), nullptr);
    TXmlDoc* found = nullptr;
    EXPECT_TRUE(doc.TryFindByAttribute("Is", "child", TDepth::Children, found));
    EXPECT_EQ(found->Name(), "B");
    EXPECT_FALSE(doc.TryFindByAttribute("Is", "deepest", TDepth::Children, found));
    EXPECT_EQ(found, nullptr);
}

TEST(XmlDoc, SortsByNameAttributeOrDescendant) {
    for (const auto& [key, order] :
         {std::pair{"", "[a][B][c]"}, {".Name", "[c][B][a]"}, {"S\\CN", "[a][c][B]"}, {"S.Code", "[a][B][c]"}}) {
        TXmlDoc doc;
        doc.LoadFromString(R"(<R><B Name="x"><S Code="1"><CN>z</CN></S></B><c><S Code="2"><CN>Y</CN></S></c>
                              <a Name="Y"/></R>)");
        doc.SortChildren(TDepth::Children, key);
        EXPECT_EQ(NamesOf(doc), order) << key;
        EXPECT_EQ(doc.Item("a").HasChild("S"), StartsWithText(key, "S")) << key;
    }
}

TEST(XmlDoc, SortsASubtreeOnlyWhenAsked) {
    TXmlDoc doc;
    doc.LoadFromString("<R><A><z/><y/></A></R>");
    doc.SortChildren(TDepth::Children, "");
    EXPECT_EQ(NamesOf(doc.Item("A")), "[z][y]");
    doc.SortChildren(TDepth::Subtree, "");
    EXPECT_EQ(NamesOf(doc.Item("A")), "[y][z]");
}

TEST(XmlDoc, DeletesOnlyWhatIsItsToDelete) {
    TXmlDoc doc;
    const TXmlDoc& grandchild = doc.Item("A\\B");
    doc.DeleteNode(&grandchild);
    doc.DeleteNode(nullptr);
    doc.Item("A").DeleteChild("\\");
    EXPECT_THROW(doc.ExchangeChildren(doc.Item("A"), grandchild), std::out_of_range);
    EXPECT_EQ(NamesOf(doc.Item("A")), "[B]");

    doc.DeleteChild("A\\B");
    doc.DeleteChild("X\\Y");
    EXPECT_EQ(NamesOf(doc) + NamesOf(doc.Item("A")) + NamesOf(doc.Item("X")), "[A][X]");
}

TEST(XmlDoc, CanBecomeItsOwnDescendant) {
    TXmlDoc doc;
    doc.LoadFromString(R"(<R><A><B k="v">text<C><D/></C></B></A></R>)");
    const std::string b = doc.Item("A\\B").SaveToString();
    doc.Item("A").CopyFrom(doc.Item("A\\B"));
    EXPECT_EQ(doc.Item("B").SaveToString(), b);

    doc.MoveFrom(doc.Item("B\\C"));
    EXPECT_EQ(doc.Name() + NamesOf(doc), "C[D]");
    EXPECT_EQ(doc.Item("D").Parent(), &doc);
}

TEST(XmlDoc, NoDepthExhaustsTheStack) {
    TXmlDoc doc;
    TXmlDoc* node = &doc;
    for (int depth = 0; depth < 300'000; ++depth) {
        node = &node->AddChild("N");
    }
    node->AddChild("Bottom").SetAttributeText("Is", "last");

    TXmlDoc copy;
    copy.CopyFrom(doc);
    copy.SortChildren(TDepth::Subtree, "");
    ASSERT_NE(copy.FindNamed("Bottom", TDepth::Subtree), nullptr);
    EXPECT_EQ(copy.FindByAttribute("Is", "last", TDepth::Subtree), copy.FindNamed("Bottom", TDepth::Subtree));
}

}  // namespace
