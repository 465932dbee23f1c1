#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "tests/support/TNextDialog.h"
#include "tests/support/Waiting.h"
#include "tests/widgets/VirtualList.h"
#include "widgets/UnitSelector/TLinkedSelector.h"

namespace {

class Selector : public testing::Test {
protected:
    Selector() {
        Resources.SetLanguage("pt");
        Button.SetLinkedControl(&Edit);
        Button.move(150, 0);
        Form.setGeometry(300, 200, 200, 100);
        ShowAndWait(Form);
    }

    void Open(const std::function<void(QWidget& dialog, TVirtualList& list)>& script) {
        const TNextDialog user([&](QWidget& dialog) {
            script(dialog, Control<TVirtualList>(dialog, "List"));
            dialog.close();
        });
        Click(Button);
    }

    TResourceCenter Resources{WidgetTestBag()};
    QWidget Form;
    QLineEdit Edit{&Form};
    TLinkedSelector Button{&Form};
    TPrompter& Prompter = Button.Prompter();
};

TEST_F(Selector, KeepsTheOldOrderOfTheValueAndWritesEachChangeAtOnce) {
    Prompter.Items = "a, b,,c";
    Edit.setText("C,x");
    Open([&](QWidget& dialog, TVirtualList& list) {
        EXPECT_EQ(Outline(list), "a b  [x]c [x]x");
        ASSERT_TRUE(WaitUntil([&] { return list.Tree().hasFocus(); }));
        QTest::keyClick(&list.Tree(), Qt::Key_Space);
        EXPECT_EQ(Edit.text(), "C, x, a");
        QTest::keyClick(&list.Tree(), Qt::Key_End);
        QTest::keyClick(&list.Tree(), Qt::Key_Space);
        QTest::keyClick(&list.Tree(), Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(Edit.text(), "C, a");
}

TEST_F(Selector, EscapeClearsAndLeavesTheDialogOpen) {
    QPlainTextEdit memo("zebra; CIÊNCIA");
    Button.SetLinkedControl(&memo);
    Prompter.Items = "Zebra;Ciência;a, b";
    Prompter.Separator = ";";
    Prompter.Columns = "Heading";
    Open([&](QWidget& dialog, TVirtualList& list) {
        EXPECT_EQ(Outline(list), "[x]Zebra [x]Ciência a, b");
        EXPECT_FALSE(list.Tree().isHeaderHidden());
        QTest::keyClick(&list.Tree(), Qt::Key_End);
        QTest::keyClick(&list.Tree(), Qt::Key_Space);
        EXPECT_EQ(memo.toPlainText(), "zebra; Ciência; a, b");

        QTest::keyClick(&list.Tree(), Qt::Key_Escape);
        EXPECT_EQ(Outline(list), "Zebra Ciência a, b");
        EXPECT_TRUE(dialog.isVisible());
        Click(Control(dialog, "cmdClose"));
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(memo.toPlainText(), "");
}

TEST_F(Selector, SpeaksItsOwnLanguageOrElseThePrograms) {
    for (const auto& [language, texts] :
         {std::pair{0, "Selecione os itens|Fechar|Limpar"}, {2, "Select items|Close|Clear"}}) {
        Button.SetLanguageIndex(language);
        EXPECT_FALSE(Button.icon().isNull());
        QString shown;
        Open([&](QWidget& dialog, TVirtualList&) {
            shown = dialog.windowTitle() + "|" + Control<QPushButton>(dialog, "cmdClose").text() + "|" +
                    Control<QPushButton>(dialog, "cmdClear").text();
            EXPECT_EQ(dialog.windowTitle(), Button.accessibleName());
            EXPECT_FALSE(dialog.windowIcon().isNull());
            EXPECT_THAT(ClippedTexts(dialog), testing::IsEmpty());
        });
        EXPECT_EQ(shown, texts);
    }
}

TEST_F(Selector, OpensWhereItIsTold) {
    Prompter.Left = 40;
    Prompter.Top = 60;
    Prompter.Width = 260;
    for (const std::string placement : {"Absolute", "HostRelative"}) {
        Prompter.Placement = placement;
        const QPoint origin = placement == "Absolute" ? QPoint() : Button.mapToGlobal(QPoint());
        Open([&](QWidget& dialog, TVirtualList&) {
            EXPECT_TRUE(WaitUntil([&] { return dialog.pos() == origin + QPoint(40, 60); }));
            EXPECT_EQ(dialog.size(), QSize(260, 400));
        });
    }
}

TEST_F(Selector, MayBeFreedWhileItsDialogIsOpen) {
    auto selector = std::make_unique<TSelector>(&Form);
    const TNextDialog task([&](QWidget&) { selector.reset(); });
    selector->click();
    EXPECT_EQ(Form.findChild<QWidget*>("Prompter"), nullptr);
}

}  // namespace
