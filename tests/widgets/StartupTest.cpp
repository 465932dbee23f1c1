#include <gmock/gmock.h>

#include <QDialogButtonBox>
#include <QPushButton>

#include "core/TCoreRuntime.h"
#include "platform/system/Files.h"
#include "widgets/Startup.h"

namespace {

TEST(Startup, TakesTheTrimmedLanguageOrPortuguese) {
    const TCoreRuntime core;
    SelectLanguage("./");
    EXPECT_EQ(ResourceCenter().Language(), "pt");

    for (const auto& [file, language, cancel] :
         {std::tuple{"eg", "eg", "Cancel"}, {"\r\n", "pt", "Cancelar"}, {" eg\r\n", "eg", "Cancel"}}) {
        ASSERT_TRUE(ReplaceFile("Language.cfg", file));
        SelectLanguage("./");
        EXPECT_EQ(ResourceCenter().Language(), language);
        const QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove('&'), cancel);
    }
}

TEST(Startup, WithoutAnUpdaterTakesOverridesFromTheProgramsFolderAlone) {
    const TCoreRuntime core;
    ASSERT_TRUE(CreateFolders("program") && ReplaceFile("program/OURS.TXT", "ours") &&
                ReplaceFile("PLANTED.TXT", "planted"));
    SelectOverrideFolder("program/");
    EXPECT_EQ(ResourceCenter().GetText("Ours"), "ours");
    EXPECT_EQ(ResourceCenter().GetText("Planted"), "");
}

TEST(Startup, LeavesALanguageWithoutTextsForPortuguese) {
    const TCoreRuntime core;
    ASSERT_TRUE(ReplaceFile("SP_MAIN.TXT", "0020=Firmar"));
    for (const auto& [file, language] : {std::pair{"sp", "sp"}, {"en_US", "pt"}}) {
        ASSERT_TRUE(ReplaceFile("Language.cfg", file));
        SelectLanguage("./");
        SelectOverrideFolder("./");
        EXPECT_EQ(ResourceCenter().Language(), language);
    }
}

}  // namespace
