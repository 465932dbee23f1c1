#include <filesystem>

#include <gmock/gmock.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QTest>

#include "platform/system/Files.h"
#include "tests/support/TNextDialog.h"
#include "tests/support/Waiting.h"
#include "tests/support/Windows.h"
#include "widgets/Application.h"
#include "widgets/UnitUtils/FileDialogs.h"

using testing::ElementsAre;

namespace {

std::string InHome(const std::string& name) {
    return std::filesystem::absolute(name);
}

bool ComesToList(QWidget& dialog, int count) {
    const auto& list = Control<QAbstractItemView>(dialog, "listView");
    return WaitUntil([&] { return list.model()->rowCount(list.rootIndex()) == count; });
}

class FileDialogs : public testing::Test {
    void SetUp() override {
        ASSERT_TRUE(CreateFolders("docs"));
        for (const char* name : {"docs/a.p7s", "docs/B.P7S", "docs/ação.txt", "docs/LICENCE"}) {
            ASSERT_TRUE(ReplaceFile(name, "x"));
        }
    }
};

TEST_F(FileDialogs, FiltersTakeQtsForm) {
    EXPECT_EQ(ToNameFilters("Pictures (many)|*.bmp; *.png;|All files|*.*|No mask"),
              QStringList({"Pictures (many) (*.bmp *.png)", "All files (*)", "No mask (*)"}));
    EXPECT_TRUE(ToNameFilters("").isEmpty());
}

TEST_F(FileDialogs, OpeningFiltersInAnyCaseAndRemembersTheChoice) {
    SetStandardTextsLanguage("pt");
    TFileDialog question{
        .Filter = "Textos|*.txt|Todos (*.*)|*.*|Assinados|*.p7s", .FilterIndex = 3, .FileName = InHome("docs")};
    const TNextDialog user([](QWidget& dialog) {
        EXPECT_EQ(dynamic_cast<QFileDialog&>(dialog).labelText(QFileDialog::Reject).remove('&'), "Cancelar");
        EXPECT_TRUE(ComesToList(dialog, 2));
        QTest::keyClick(&Control(dialog, "fileTypeCombo"), Qt::Key_Up);
        EXPECT_TRUE(ComesToList(dialog, 4));
        Screenshot(dialog, "open");
        ChooseFile("ação.txt")(dialog);
    });
    EXPECT_EQ(question.AskToOpen(), InHome("docs/ação.txt"));
    EXPECT_EQ(question.FilterIndex, 2);

    const TNextDialog several(ChooseFile(R"("a.p7s" "LICENCE")"));
    EXPECT_THAT(question.AskToOpenSeveral(), ElementsAre(InHome("docs/a.p7s"), InHome("docs/LICENCE")));
    const TNextDialog declines(Press(QDialogButtonBox::Cancel));
    EXPECT_EQ(question.AskToOpen(), std::nullopt);
    EXPECT_EQ(question.FileName, InHome("docs/a.p7s"));
}

TEST_F(FileDialogs, SavingAddsTheExtensionAndWarnsBeforeReplacing) {
    TFileDialog question{.DefaultExt = "p7s", .FileName = InHome("docs/new")};
    const TNextDialog keepsTheProposal(Press(QDialogButtonBox::Save));
    EXPECT_EQ(question.AskToSave(), InHome("docs/new.p7s"));

    const TNextDialog choosesAnOldOne(ChooseFile("a"));
    const TNextDialog replacesIt(Press(QDialogButtonBox::Yes));
    EXPECT_EQ(question.AskToSave(), InHome("docs/a.p7s"));
}

TEST_F(FileDialogs, BrowsingStartsAtTheInitialFolder) {
    const TNextDialog accepts(Press(QDialogButtonBox::Open));
    EXPECT_EQ(BrowseForFolder("Folder", InHome("docs/")), InHome("docs"));
    const TNextDialog declines(Press(QDialogButtonBox::Cancel));
    EXPECT_EQ(BrowseForFolder("Folder", InHome("docs/")), "");
}

}  // namespace
