#include <gmock/gmock.h>

#include <QImage>

#include "core/UnitXmlDoc/TXmlDoc.h"
#include "platform/system/Files.h"
#include "tests/support/TSandbox.h"

namespace {

TCommandResult FormHost(TCommand arguments) {
    arguments.insert(arguments.begin(), BuiltProgram("formhost"));
    return RunCommand(arguments);
}

TEST(FormHost, CollectsTheExamples) {
    // An empty text: the value that the example holds goes out as it came in.
    for (const auto& [name, path, text] : {std::array{"old-notation", "Data\\Record\\Wish", "be called back"},
                                           std::array{"expense-claim", "Data\\{0}\\Total", "934"},
                                           std::array{"meeting-notes", "Data\\{0}\\Subject", "Weekly meeting"},
                                           std::array{"picture-box", "Data\\{0}\\Photo", ""}}) {
        SCOPED_TRACE(name);
        const std::string file = SourceFile("docs/examples/" + std::string(name) + ".xml");
        const TCommandResult result = FormHost({file, "--collect", "--screenshot", "form.png"});
        TXmlDoc document;
        document.LoadFromString(result.Output);
        EXPECT_EQ(result.Status, 0);
        EXPECT_THAT(result.Errors, testing::IsEmpty());
        TXmlDoc example;
        example.LoadFromString(ReadFile(file).value_or(""));
        const std::string expected = *text ? std::string(text) : example.Peek(path).Text();
        EXPECT_THAT(expected, testing::Not(testing::IsEmpty()));
        EXPECT_EQ(document.Peek(path).Text(), expected);
        EXPECT_EQ(document.Peek(path).PeekAttributeText("_enctype"), "length") << "a control has written it";
        EXPECT_GT(QImage("form.png").width(), 400);

        ASSERT_TRUE(ReplaceFile("again.xml", result.Output));
        EXPECT_EQ(FormHost({"again.xml", "--collect"}).Output, result.Output);
    }
}

TEST(FormHost, WaitsForNobodyAndSaysWhatWentWrong) {
    ASSERT_TRUE(ReplaceFile("cut.xml", R"(<Doc><Cut _length="99">)"));
    const TCommandResult cut = FormHost({"--collect", "cut.xml"});
    EXPECT_EQ(cut.Status, 0);
    EXPECT_THAT(cut.Errors, testing::HasSubstr("runs past its end"));
    EXPECT_EQ(FormHost({"missing.xml", "--collect"}).Status, 1);
    EXPECT_EQ(FormHost({"cut.xml", "--screenshot", "missing/form.png"}).Status, 1);
    EXPECT_EQ(FormHost({"cut.xml", "--screenshot"}).Status, 2);

    const TCommandResult shown = FormHost({"cut.xml"});  // a console test has no display
    EXPECT_EQ(shown.Status, 1);
    EXPECT_THAT(shown.Errors, testing::HasSubstr("no display"));
    const TCommandResult usage = FormHost({"cut.xml", "--print-to"});
    EXPECT_EQ(usage.Status, 2);
    EXPECT_THAT(usage.Errors, testing::HasSubstr("[--print-to PDF]"));
}

TEST(FormHost, TakesAFileInThePrintersPlace) {
    const std::string file = SourceFile("docs/examples/expense-claim.xml");
    EXPECT_EQ(FormHost({file, "--collect", "--print-to", "printed.pdf"}).Status, 0);
    EXPECT_FALSE(FileExists("printed.pdf")) << "the form printed nothing";
}

}  // namespace
