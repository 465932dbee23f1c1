#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "superform/UnitSuForm/TSuperFormPrompt.h"
#include "tests/superform/UnitSuForm/TSuperFormTest.h"
#include "tests/support/Pulses.h"
#include "tests/support/TNextDialog.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using SuperFormPrompt = TSuperFormTest;

const std::string Document =
    TDocumentParts{.Elements = R"(<CommandButton Caption="Close" OnClick="Close"/>
                                  <CommandButton Caption="Cancel" Top="30" OnClick="Macro=Script,ScriptName=Cancel"/>
                                  <CommandButton Caption="Other" Top="60" OnClick="Other"/>
                                  <TextBox Name="edit" FieldName="Text" Top="90"/>)",
                   .Scripts = R"(<OnLoad><Set Component="edit" Resource="Host"/><Event ID="Close"/></OnLoad>
                                 <Cancel><Event ID="Cancel"/></Cancel>)"}
        .Text();

void ClickButton(const QWidget& window, const QString& caption) {
    const auto buttons = window.findChildren<QPushButton*>();
    Click(**std::ranges::find(buttons, caption, &QPushButton::text));
}

QWidget* OpenPrompt() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::ranges::find(windows, "SuperFormWindow", &QWidget::objectName);
    return found == windows.end() ? nullptr : *found;
}

TEST_F(SuperFormPrompt, AnswersTheDocumentHoweverItIsClosed) {
    struct TCase {
        QString Button;
        bool DataOnly;
        std::string Field;
    };
    for (const TCase& each : {TCase{"Close", false, "Data\\Record\\Text"}, TCase{"Cancel", true, "Record\\Text"}}) {
        const TNextDialog user([&](QWidget& window) {
            EXPECT_EQ(window.windowTitle(), "Test");
            EXPECT_EQ(window.size(), QSize(410, 210));
            auto& edit = *window.findChild<QLineEdit*>();
            QTest::keyClick(&edit, Qt::Key_Return);
            QTest::keyClick(&edit, Qt::Key_Escape);
            TypeInto(edit, edit.text().toStdString() + " and user");
            ClickButton(window, each.Button);
        });
        const TPromptResult result = ShowSuperFormPrompt(
            Document,
            {.DataOnly = each.DataOnly, .OnQueryValue = [](const TValueQuery&) { return TValueAnswer("host"); }});
        TXmlDoc document;
        document.LoadFromString(result.Text);
        EXPECT_EQ(result.Accepted, each.Button == "Close");
        EXPECT_EQ(document.Peek(each.Field).Text(), "host and user");
    }
}

TEST_F(SuperFormPrompt, AModelessOneTellsOnceThatItHasClosedAndFreesItself) {
    for (const bool byButton : {false, true}) {
        std::vector<std::string> heard;
        const auto onMacro = [&](TSuperForm& form, TFormViewer* viewer, TNameValueList* params, TNameValueList* args) {
            if (!viewer && !params && !args && !form.isVisible()) {
                heard.push_back("closed " + form.GetTitle());
                return;
            }
            ASSERT_NE(params, nullptr);
            heard.push_back(params->Value("OnClick"));
        };
        EXPECT_EQ(ShowSuperFormPrompt(Document, {.Modal = false, .OnMacro = onMacro}).Text, "");
        PulseFor(Clock, 100ms);
        ASSERT_TRUE(OpenPrompt());
        ClickButton(*OpenPrompt(), "Other");
        byButton ? ClickButton(*OpenPrompt(), "Close") : void(OpenPrompt()->close());
        EXPECT_THAT(heard, ElementsAre("Other"));

        PulseFor(Clock, 100ms);
        EXPECT_THAT(heard, ElementsAre("Other", "closed Test"));
        EXPECT_FALSE(OpenPrompt());
    }
}

}  // namespace
