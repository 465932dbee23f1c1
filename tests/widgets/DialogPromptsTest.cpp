#include <gmock/gmock.h>

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "tests/support/TNextDialog.h"
#include "tests/support/Windows.h"
#include "widgets/Application.h"
#include "widgets/TDialogPrompts.h"

using testing::IsEmpty;

namespace {

class DialogPrompts : public testing::Test {
    TDialogPrompts FPrompts;
};

QMessageBox& AsBox(QWidget& dialog) {
    return dynamic_cast<QMessageBox&>(dialog);
}

TEST_F(DialogPrompts, EachKindHasItsIconAndButtonsAndEscapeNeverAgrees) {
    using enum TMessageKind;
    constexpr auto YesAndNo = QMessageBox::Yes | QMessageBox::No;
    struct Case {
        TMessageKind Kind;
        QMessageBox::Icon Icon;
        QMessageBox::StandardButtons Buttons;
        TMessageButton OnEscape;
    };
    for (const Case& c :
         {Case{Plain, QMessageBox::NoIcon, QMessageBox::Ok, TMessageButton::Ok},
          Case{Information, QMessageBox::Information, QMessageBox::Ok, TMessageButton::Ok},
          Case{YesNo, QMessageBox::Question, YesAndNo, TMessageButton::No},
          Case{YesNoCancel, QMessageBox::Question, YesAndNo | QMessageBox::Cancel, TMessageButton::Cancel},
          Case{Notice, QMessageBox::Information, QMessageBox::Ok, TMessageButton::Ok},
          Case{Warning, QMessageBox::Warning, QMessageBox::Ok, TMessageButton::Ok},
          Case{TMessageKind{9}, QMessageBox::NoIcon, QMessageBox::Ok, TMessageButton::Ok}}) {
        SCOPED_TRACE(static_cast<int>(c.Kind));
        const TNextDialog user([&](QWidget& dialog) {
            EXPECT_EQ(AsBox(dialog).icon(), c.Icon);
            EXPECT_EQ(AsBox(dialog).standardButtons(), c.Buttons);
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        EXPECT_EQ(ShowMessageBox("text", c.Kind), c.OnEscape);
    }
}

TEST_F(DialogPrompts, EnterPressesTheDefaultButton) {
    using enum TMessageButton;
    for (const auto& [position, expected] : {std::pair{0, Yes}, {1, Yes}, {2, No}, {3, Cancel}, {4, Yes}}) {
        const TNextDialog user([](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
        EXPECT_EQ(ShowMessageBox("text", TMessageKind::YesNoCancel, {.DefaultButton = position}), expected) << position;
    }
}

TEST_F(DialogPrompts, ShowsPlainTextUnderTheTitleAndAboveItsOwner) {
    SetApplicationTitle("Morvanta Sign 1.00");
    QWidget owner;
    ShowAndWait(owner);
    const TNextDialog user([&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Morvanta Sign 1.00");
        EXPECT_EQ(AsBox(dialog).textFormat(), Qt::PlainText);
        EXPECT_EQ(dialog.parentWidget(), &owner);
        EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        Press(QDialogButtonBox::Ok)(dialog);
    });
    ShowMessageBox("<b>Valid</b>", TMessageKind::Warning, {.Topmost = true, .Owner = &owner});
}

TEST_F(DialogPrompts, AQuestionWhoseOwnerIsFreedIsDeclined) {
    auto* owner = new QWidget;
    const TNextDialog user([&](QWidget&) { delete owner; });
    EXPECT_EQ(ShowMessageBox("text", TMessageKind::YesNo, {.Owner = owner}), TMessageButton::No);
}

TEST_F(DialogPrompts, ButtonsFollowTheProgramsLanguage) {
    for (const auto& [language, yes] : {std::pair{"pt", "Sim"}, {"eg", "Yes"}, {"sp", "Sí"}, {"xx", "Yes"}}) {
        SetStandardTextsLanguage(language);
        const TNextDialog user([expected = yes, name = std::string(language)](QWidget& dialog) {
            EXPECT_EQ(AsBox(dialog).button(QMessageBox::Yes)->text().remove('&').toStdString(), expected);
            EXPECT_THAT(ClippedTexts(dialog), IsEmpty());
            Screenshot(dialog, "question-" + name);
            Press(QDialogButtonBox::Yes)(dialog);
        });
        EXPECT_EQ(ShowMessageBox("Substituir <b>a&b</b>.p7s?", TMessageKind::YesNoCancel), TMessageButton::Yes);
    }
}

TEST_F(DialogPrompts, ASecretIsHiddenWhileTypedAndGivenOnlyOnOk) {
    const auto typeAndPress = [](QDialogButtonBox::StandardButton button) {
        return [button](QWidget& dialog) {
            auto& edit = Control<QLineEdit>(dialog, "txtSecret");
            TypeInto(edit, "coração 1");
            EXPECT_FALSE(edit.displayText().contains("cora"));
            EXPECT_EQ(Control<QLabel>(dialog, "lblQuestion").textFormat(), Qt::PlainText);
            EXPECT_THAT(ClippedTexts(dialog), IsEmpty());
            Screenshot(dialog, "secret");
            Press(button)(dialog);
        };
    };
    const TNextDialog agrees(typeAndPress(QDialogButtonBox::Ok));
    const TNextDialog declines(typeAndPress(QDialogButtonBox::Cancel));
    const std::string question = "Senha da chave de <i>Silva & Filhos</i> Comércio de Materiais de Construção Ltda:";
    EXPECT_EQ(AskSecret(question), "coração 1");
    EXPECT_EQ(AskSecret(question), std::nullopt);
}

}  // namespace
