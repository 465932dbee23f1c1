#include "tests/signer/TSignerTest.h"

#include <filesystem>

#include <QTest>

#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "signature/UnitAsn1/DerFiles.h"
#include "signature/report/SignedDataReport.h"
#include "tests/support/Waiting.h"
#include "widgets/Startup.h"

namespace fs = std::filesystem;

TSignerTest::TSignerTest() {
    ResourceCenter().SetLanguage("eg");
    Write("letter.txt", Letter);
    Write("bin/xdg-open", "#!/bin/sh\necho \"$1\" >>\"$HOME/opened\"\n");
    fs::permissions("bin/xdg-open", fs::perms::owner_all);
    qputenv("PATH", qgetenv("HOME") + "/bin:" + qgetenv("PATH"));
}

void TSignerTest::Start(const std::string& language) {
    Form.reset();
    Write(std::string(ProgramFolder) + "Language.cfg", language);
    SelectLanguage(ProgramFolder);
    SelectOverrideFolder(ProgramFolder);
    Form = std::make_unique<signer::TFrmMain>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get(), 60'000));
}

void TSignerTest::Override(const std::string& key, const std::string& text) {
    Write(ProgramFolder + key + ".res", text);
}

void TSignerTest::OverrideTexts(const std::string& lines) {
    Override("EG_TXT_MAIN", lines + "\n" + ResourceCenter().GetText("Main", "eg"));
}

void TSignerTest::Write(const std::string& fileName, const std::string& bytes) {
    CreateFolders(FolderOf(fileName));
    ASSERT_TRUE(ReplaceFile(fileName, bytes));
}

std::string TSignerTest::TextOf(const char* name) const {
    const QWidget& control = The(name);
    return ToText(control.property(qobject_cast<const QComboBox*>(&control) ? "currentText" : "text").toString());
}

TTexts TSignerTest::ItemsOf(const char* combo) const {
    TTexts items;
    for (int item = 0; item < The<QComboBox>(combo).count(); ++item) {
        items.push_back(ToText(The<QComboBox>(combo).itemText(item)));
    }
    return items;
}

void TSignerTest::Choose(const char* combo, const std::string& item) const {
    auto& list = The<QComboBox>(combo);
    const int wanted = list.findText(ToQString(item));
    for (int step = 0; step < list.count() && list.currentIndex() != wanted; ++step) {
        QTest::keyClick(&list, list.currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
    }
    ASSERT_EQ(TextOf(combo), item);
}

TTexts TSignerTest::Sign() {
    Click(The("cmdSign"));
    EXPECT_TRUE(WaitUntil([this] { return The("cmdSign").isEnabled(); }));
    EXPECT_FALSE(The("pnlProgress").isVisible());
    return std::exchange(Prompts.Messages, {});
}

TTexts TSignerTest::Sign(const std::string& contentFile, const std::string& provider) {
    TypeInto(The("txtContentFileName"), contentFile);
    TypeInto(The("cboTimestamp"), provider);
    return Sign();
}

std::string TSignerTest::VerifiedContent(const std::string& fileName) {
    const TCommandResult result = Pki.Verify(ReadFile(fileName).value_or(""), Root);
    return result.Status == 0 ? result.Output : result.Errors;
}

std::unique_ptr<TXmlDoc> TSignerTest::LastAttributes(const std::string& fileName) const {
    TXmlDoc report;
    if (const std::unique_ptr<TXmlDoc> tree = LoadDerTree(fileName)) {
        BuildSignedDataReport(*tree, report);
    }
    auto attributes = std::make_unique<TXmlDoc>();
    attributes->CopyFrom(report.Peek("Signers\\{-1}\\SignedAttributes"));
    return attributes;
}

std::string TSignerTest::NextOpened() {
    std::string log;
    const bool opened = WaitUntil([&] {
        log = ReadFile("opened").value_or("");
        return SplitList(log, "\n").size() > FOpenedCount;
    });
    return opened ? std::string(SplitList(log, "\n")[FOpenedCount++]) : "";
}
