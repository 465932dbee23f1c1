#include <gtest/gtest.h>

#include "core/UnitTaskCenter/TStatistics.h"
#include "core/UnitTree/TTree.h"
#include "core/UnitTree/TTreeManager.h"

using namespace std::string_literals;

namespace {

TEST(Tree, SerialsAreConsecutive) {
    const TTree first;
    const TTree second;
    EXPECT_EQ(second.Serial(), first.Serial() + 1);
}

TEST(Tree, AnAutoFreeNodeEndsWithItsLastOwner) {
    TTree first;
    TTree second;
    const int before = LiveTreeCount();
    TTree& shared = first.Child("Shared");
    shared.Child("Below").Attr("Detail");
    second.AddChild(shared);
    second.AddChild(shared);
    EXPECT_EQ(shared.Count(TTreeRelation::Owners), 2);

    first.RemoveChild(shared);
    first.RemoveChild(shared);
    EXPECT_EQ(LiveTreeCount(), before + 3);
    second.DeleteChild("shared");
    EXPECT_EQ(LiveTreeCount(), before);
}

TEST(Tree, AnyOtherNodeOutlivesItsOwnersAndLeavesThemWhenItEnds) {
    TTree owner;
    {
        TTree node("Node");
        TTree().AddChild(node);
        EXPECT_EQ(node.Count(TTreeRelation::Owners), 0);
        owner.AddChild(node);
        owner.RemoveChild(node);
        owner.AddChild(node);
        EXPECT_TRUE(owner.HasChildNode(node));
    }
    EXPECT_EQ(owner.Count(), 0);
    EXPECT_FALSE(owner.HasChild("Node"));
}

TEST(Tree, TheManagerEndsNodesThatOwnEachOther) {
    TTree root;
    const int before = LiveTreeCount();
    TTree& a = root.Child("A");
    a.Child("B").AddChild(a);
    root.RemoveChild(a);
    EXPECT_EQ(LiveTreeCount(), before + 2);
    TreeManager().FreeAll();
    EXPECT_EQ(LiveTreeCount(), before);
}

TEST(Tree, ANameFindsTheNewestChild) {
    TTree root;
    TTree& older = root.Child("Ação");
    EXPECT_EQ(&root.Child("AÇÃO"), &older);
    TTree& newer = root.AddNewChild("Ação");
    EXPECT_EQ(&root.Child("ação"), &newer);
    EXPECT_EQ(&root.Child(0), &older);
    EXPECT_THROW(root.Child(2), std::out_of_range);
    EXPECT_THROW(root.Child(-1), std::out_of_range);

    root.DeleteChild("Missing");
    root.DeleteChild(1);
    EXPECT_EQ(root.FindChild("Ação"), &older);
    EXPECT_EQ(root.Count(), 1);
}

TEST(Tree, EveryOwnerKnowsANewName) {
    TTree first;
    TTree second;
    TTree& node = first.Child("Old");
    first.Child("Later");
    second.AddChild(node);
    node.SetName("New");
    for (const TTree* owner : {&first, &second}) {
        EXPECT_FALSE(owner->HasChild("Old"));
        EXPECT_EQ(owner->FindChild("new"), &node);
        EXPECT_EQ(&owner->Child(0), &node);
    }
}

TEST(Tree, AttributesKeepTheirOrderAndOnlyAttrCreatesThem) {
    TTree node;
    node.Attr("Token").SetString("Label");
    node.Attr("Left").SetInteger(8);
    node.Attr("TOKEN").SetString("Panel");
    EXPECT_EQ(node.PeekAttr("Top").AsString(), "");
    EXPECT_EQ(node.FindAttr("Top"), nullptr);
    EXPECT_EQ(node.Count(TTreeRelation::Attributes), 2);
    EXPECT_EQ(node.Attr(0).AsString(), "Panel");
    EXPECT_THROW(node.Attr(2), std::out_of_range);
}

TEST(TreeList, AnUnsortedListFindsTheFirstByItsNameOnEntry) {
    TTree first("Name");
    TTree second("Name");
    TTreeList list(TTreeList::Unsorted);
    list.Add(first);
    EXPECT_EQ(list.Add(second), 1);
    EXPECT_EQ(list.Add(first), 0);
    list.Rename(first, "Other");
    EXPECT_EQ(list.Find("NAME"), &first);
    list.Clear();
    EXPECT_FALSE(list.Contains(first));
}

TEST(Tree, ValuesConvertOrReadAsNothing) {
    struct TCase {
        TTreeValue Value;
        std::int32_t Integer;
        bool Boolean;
        std::string Text;
    };
    for (const auto& [value, integer, boolean, text] : {
             TCase{{}, 0, false, ""},
             TCase{std::int64_t{-7}, -7, true, "-7"},
             TCase{std::int64_t{1} << 40, 0, true, "1099511627776"},
             TCase{" 42 "s, 42, true, " 42 "},
             TCase{"8.75"s, 9, true, "8.75"},
             TCase{"0"s, 0, false, "0"},
             TCase{"tRUE"s, 0, true, "tRUE"},
             TCase{"False"s, 0, false, "False"},
             TCase{"12 pixels"s, 0, false, "12 pixels"},
             TCase{"1e300"s, 0, false, "1e300"},
             TCase{"nan"s, 0, false, "nan"},
         }) {
        SCOPED_TRACE(text);
        TTree node;
        node.SetValue(value);
        EXPECT_EQ(node.AsInteger(), integer);
        EXPECT_EQ(node.AsBoolean(), boolean);
        EXPECT_EQ(node.AsString(), text);
        EXPECT_EQ(node.AsObject<TTree>(), nullptr);
    }
}

TEST(Tree, SettersKeepTheWholeValue) {
    TTree node;
    node.SetBoolean(true);
    EXPECT_EQ(node.AsString(), "1");
    node.SetInt64(0x1234'5678'9ABC'DEF1);
    EXPECT_EQ(node.AsInt64(), 0x1234'5678'9ABC'DEF1);
    node.SetObject(&node);
    EXPECT_EQ(node.AsObject<TTree>(), &node);
}

TEST(Tree, AMomentSurvivesAsText) {
    const TDateTime noon = EncodeDateTime({2024, 3, 5, 12}).value();
    TTree node;
    node.SetDateTime(noon);
    node.SetString(node.AsString());
    EXPECT_EQ(node.AsDateTime(), noon);
    node.SetString("soon");
    EXPECT_EQ(node.AsDateTime(), 0);
}

TEST(Tree, ACountedNodePublishesTheNumberOfItsChildren) {
    TStatistics statistics;
    {
        TTree jobs("Jobs");
        jobs.Child("First");
        jobs.SetCounted(true);
        EXPECT_EQ(statistics.GetStat("JobsCount"), 1);
        {
            TTree second;
            jobs.AddChild(second);
            EXPECT_EQ(statistics.GetStat("JobsCount"), 2);
        }
        EXPECT_EQ(statistics.GetStat("JobsCount"), 1);
    }
    EXPECT_EQ(statistics.GetStat("JobsCount"), 0);
}

}  // namespace
