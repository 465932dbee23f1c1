#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include "core/UnitDataEngine.h"
#include "platform/system/Folders.h"
#include "superform/UnitSuForm/TAttachManagerProperties.h"
#include "tests/superform/UnitSuForm/TSuperFormTest.h"
#include "tests/support/TNextDialog.h"
#include "tests/support/Waiting.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

const std::string NestedForm = TDocumentParts{.Elements = R"(<TextBox FieldName="Text"/>)"}.Text();

std::string Attach(const std::string& name, const std::string& content, const std::string& type = "text/plain") {
    return "<Attach Name=\"" + name + "\" MimeType=\"" + type + "\"><Content>" + Escaped(content) +
           "</Content></Attach>";
}

std::string File(const std::string& name, const std::string& bytes) {
    return Attach(name, EncodeString(bytes, TEncoding::Z113hb));
}

std::string Absolute(const std::string& path) {
    return std::filesystem::absolute(path);
}

struct TSettings : TDataStore {
    std::map<std::string, std::string> Values;

    std::optional<std::string> Read(std::string_view section, std::string_view key) const override {
        const auto found = Values.find(std::string(section) + "." + std::string(key));
        return found == Values.end() ? std::nullopt : std::optional(found->second);
    }
    void Store(std::string_view section, std::string_view key, std::string_view value) override {
        Values[std::string(section) + "." + std::string(key)] = value;
    }
};

class Attachments : public TSuperFormTest {
protected:
    void LoadWith(const std::string& attachments, const std::string& attributes = {}) {
        Load({.Fields = "<Attachs " + attributes + ">" + attachments + "</Attachs>",
              .FormAttributes = R"(AllowAttachs="1")"});
    }

    QListWidget& List() const { return Control<QListWidget>(*Form, "lstAttachs"); }

    void AddFile(const std::string& path) {
        const TNextDialog choice(ChooseFile(Absolute(path)));
        Click(Control(*Form, "cmdAdd"));
    }

    void SaveAll(const TDialogScript& script) {
        List().selectAll();
        const TNextDialog user(script);
        Click(Control(*Form, "cmdSave"));
    }

    static TDialogScript SaveTo(const std::string& folder) {
        return [folder](QWidget& dialog) {
            Control<QLineEdit>(dialog, "txtPath").setText(QString::fromStdString(folder));
            Click(Control(dialog, "cmdOK"));
        };
    }

    std::vector<std::string> SavedAttributes(std::string_view name) {
        std::vector<std::string> texts;
        for (const TXmlDoc& attachment : Saved().Peek("Data\\Record\\Attachs").Children()) {
            texts.push_back(attachment.PeekAttributeText(name));
        }
        return texts;
    }
};

TEST_F(Attachments, TravelFromFilesThroughTheDocumentAndBack) {
    const std::string bytes("%PDF\0\r\n</Content>\xFF", 18);
    ASSERT_TRUE(ReplaceFile("report.pdf", bytes) && ReplaceFile("a.unheard", "x") && ReplaceFile("empty", ""));
    LoadWith("");
    for (const char* name : {"report.pdf", "report.pdf", "empty", "a.unheard"}) {
        AddFile(name);
    }
    EXPECT_THAT(Prompts.Messages, ElementsAre(HasSubstr(Absolute("empty"))));
    EXPECT_EQ(Changes, 3);
    EXPECT_EQ(List().currentRow(), 0);
    EXPECT_THAT(SavedAttributes("Name"), ElementsAre("report.pdf", "report (2).pdf", "a.unheard"));
    EXPECT_THAT(SavedAttributes("MimeType"), ElementsAre("application/pdf", "application/pdf", ".unheard"));

    Form->LoadFromText(Form->SaveToText());
    SaveAll(SaveTo("new/folder"));
    EXPECT_EQ(ReadFile("new/folder/report (2).pdf"), bytes);
}

TEST_F(Attachments, AreRenamedAndRemovedUnlessReadOnly) {
    LoadWith(File("b", "1") + File("A", "2") + File("c", "3"));
    QTest::keyClick(&List(), Qt::Key_F2);
    TypeInto(*List().findChild<QLineEdit*>(), "renamed");
    QTest::keyClick(List().findChild<QLineEdit*>(), Qt::Key_Return);
    EXPECT_TRUE(WaitUntil([this] { return Form->Modified(); }));
    EXPECT_THAT(SavedAttributes("Caption"), ElementsAre("", "renamed", ""));

    Prompts.Answers = {TMessageButton::No, TMessageButton::Yes, TMessageButton::Yes};
    List().setCurrentRow(0);
    QTest::keyClick(&List(), Qt::Key_Delete);
    Click(Control(*Form, "cmdRemove"));
    Form->SetReadOnly(true);
    for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Insert, Qt::Key_F2}) {
        QTest::keyClick(&List(), key);
    }
    EXPECT_THAT(SavedAttributes("Name"), ElementsAre("A", "c"));
    EXPECT_FALSE(List().isPersistentEditorOpen(List().currentItem()));
    EXPECT_TRUE(Control(*Form, "cmdAdd").isHidden() && Control(*Form, "cmdRemove").isHidden());
    EXPECT_EQ(Control(*Form, "cmdSave").pos(), Control(*Form, "cmdAdd").pos());
}

TEST_F(Attachments, AClosedEmptyListHasNoManagerAndStaysClosed) {
    LoadWith("", R"(ReadOnly="yes")");
    Form->LoadFromText(Form->SaveToText());
    EXPECT_EQ(Form->findChild<QListWidget*>(), nullptr);
    LoadWith(File("a", "1"), R"(ReadOnly="yes")");
    EXPECT_EQ(List().count(), 1);
}

TEST_F(Attachments, AreKeptButNotShownByAFormThatTakesNone) {
    Load({.Fields = "<Attachs>" + File("a", "1") + "</Attachs>"});
    EXPECT_EQ(Form->findChild<QListWidget*>(), nullptr);
    EXPECT_EQ(Saved().Peek("Data\\Record\\Attachs\\Attach").PeekAttributeText("Name"), "a");
}

TEST_F(Attachments, AreSavedInsideTheFolderWithoutReplacingAnything) {
    ASSERT_TRUE(CreateFolders("out") && ReplaceFile("out/a.txt", "mine"));
    LoadWith(File("../a.txt", "1") + File("C:\\x\\a.txt", "2") + File(Absolute("escaped"), "3") +
             Attach("form.xml", NestedForm, "application/x-superform") +
             Attach("secret.xml", NestedForm, "application/x-superform-protected"));
    SaveAll(SaveTo("out"));
    EXPECT_THAT(FileNamesIn("out"), ElementsAre("a (2).txt", "a (3).txt", "a.txt", "escaped", "form.xml"));
    EXPECT_EQ(ReadFile("out/a.txt"), "mine");
    EXPECT_EQ(ReadFile("out/form.xml"), NestedForm);

    LoadWith(Attach("secret.xml", NestedForm, "application/x-superform-protected"));
    QTest::keyClick(&List(), Qt::Key_Return);
    EXPECT_THAT(Prompts.Messages, ElementsAre(HasSubstr("protected"), HasSubstr("protected")));
}

TEST_F(Attachments, AreSavedUnderTheirCaptionWhenTheirNameIsNoFileName) {
    const auto captioned = [](const std::string& name, const std::string& caption, const std::string& bytes) {
        return "<Attach Name=\"" + name + "\" Caption=\"" + caption + "\"><Content>" +
               EncodeString(bytes, TEncoding::Z113hb) + "</Content></Attach>";
    };
    ASSERT_TRUE(CreateFolders("out/in"));
    const std::vector<std::string> around = FileNamesIn("out");
    LoadWith(captioned("", "report.txt", "1") + captioned("..", "../../up.txt", "2"));
    SaveAll(SaveTo("out/in"));
    LoadWith(captioned("..", "..", "3"));
    SaveAll([](QWidget& dialog) {
        SaveTo("out/in")(dialog);
        Click(Control(dialog, "cmdCancel"));  // it stays open after a failure
    });
    EXPECT_THAT(FileNamesIn("out/in"), ElementsAre("report.txt", "up.txt"));
    EXPECT_EQ(ReadFile("out/in/up.txt"), "2");
    EXPECT_EQ(FileNamesIn("out"), around);
    EXPECT_THAT(Prompts.Messages, ElementsAre(HasSubstr("could not be saved")));
}

TEST_F(Attachments, TheExtractorStaysOpenAfterEachFailure) {
    ASSERT_TRUE(ReplaceFile("file", ""));
    LoadWith(File("a", "1") + Attach("b", "z113hb:/damaged") + File("c", "3"));
    SaveAll([](QWidget& dialog) {
        EXPECT_FALSE(Control(dialog, "chkOpenFile").isEnabled());
        for (const char* folder : {"", "file/inside", "out"}) {
            SaveTo(folder)(dialog);
        }
        Click(Control(dialog, "chkAntiVirus"));
        Control<QLineEdit>(dialog, "txtAntiVirus").setText(QString::fromStdString(ProgramFileName()));
        Click(Control(dialog, "cmdOK"));
        Click(Control(dialog, "cmdCancel"));
    });
    EXPECT_THAT(Prompts.Messages, ElementsAre(HasSubstr("Enter the folder"), HasSubstr("cannot be created: "),
                                              HasSubstr("could not be saved"), HasSubstr("anti-virus")));
    EXPECT_THAT(FileNamesIn("out"), ElementsAre("a"));
}

TEST_F(Attachments, AreCheckedAndOpenedAsTheSettingsRemember) {
    TSettings settings;
    WatchOpener();
    WriteProgram("bin/scan", R"(echo "$#:$1" >>"$HOME/scanned")");
    LoadWith(File("a $(b).txt", "1"));
    Prompts.Answers = {TMessageButton::No, TMessageButton::Yes};
    SaveAll([](QWidget& dialog) {
        EXPECT_FALSE(Control(dialog, "txtAntiVirus").isEnabled());
        Click(Control(dialog, "chkAntiVirus"));
        Click(Control(dialog, "chkOpenFile"));
        const TNextDialog program(ChooseFile(Absolute("bin/scan")));
        Click(Control(dialog, "cmdAntiVirus"));
        SaveTo("out")(dialog);
    });
    EXPECT_TRUE(WaitUntil([] { return ReadFile("scanned") == "1:" + Absolute("out/a $(b).txt\n"); }));

    SaveAll([](QWidget& dialog) { Click(*dialog.focusWidget()); });
    EXPECT_TRUE(WaitUntil([] { return ReadFile("opened") == Absolute("out/a $(b) (2).txt\n"); }));
    EXPECT_EQ(settings.Read("SuperFormAttach", "RunAntiVirus"), "1");
}

TEST_F(Attachments, AnAntiVirusThatDoesNotStartEndsTheSaveWithoutOpeningTheFile) {
    WatchOpener();
    ASSERT_TRUE(ReplaceFile("scan", "#!/nowhere/sh\n"));
    std::filesystem::permissions("scan", std::filesystem::perms::owner_all);
    LoadWith(File("a", "1"));
    QPointer<QWidget> extractor;
    SaveAll([&extractor](QWidget& dialog) {
        extractor = &dialog;
        Click(Control(dialog, "chkAntiVirus"));
        Control<QLineEdit>(dialog, "txtAntiVirus").setText(QString::fromStdString(Absolute("scan")));
        Click(Control(dialog, "chkOpenFile"));
        Click(Control(dialog, "chkOpenDir"));
        SaveTo("out")(dialog);
    });
    EXPECT_TRUE(WaitUntil([&extractor] { return !extractor || !extractor->isVisible(); }));
    EXPECT_THAT(Prompts.Messages, ElementsAre(HasSubstr("anti-virus")));
    EXPECT_THAT(FileNamesIn("out"), ElementsAre("a"));
    EXPECT_TRUE(WaitUntil([] { return ReadFile("opened") == Absolute("out") + "/\n"; }));
}

TEST_F(Attachments, AnAttachedFormIsEditedInAWindowOfItsOwn) {
    LoadWith(Attach("form.xml", NestedForm, "application/x-superform"));
    const auto visit = [this](const std::string& typed) {
        SaveAll([&typed](QWidget& window) {
            EXPECT_EQ(window.windowTitle(), "Test");
            QTest::keyClicks(window.findChild<QLineEdit*>(), QString::fromStdString(typed));
            QTest::keyClick(window.findChild<QLineEdit*>(), Qt::Key_Escape);
        });
        return Saved().Peek("Data\\Record\\Attachs\\Attach\\Content").Text();
    };
    EXPECT_EQ(visit(""), NestedForm);
    EXPECT_EQ(Changes, 0);
    EXPECT_THAT(visit("edited"), HasSubstr(">edited</Text>"));
    EXPECT_EQ(Changes, 1);
    Form->SetReadOnly(true);
    EXPECT_THAT(visit("more"), HasSubstr(">edited</Text>"));
}

TEST_F(Attachments, TemplatesAreOfferedInAMenuAndOpenedAtOnce) {
    TAttachManagerProperties::Instance().Templates.LoadFromString(
        R"(<T><T Caption="New note" DefCaption="Note %s" MimeType="application/x-superform" Content=")" +
        Escaped(NestedForm) + R"("/></T>)");
    LoadWith("");
    auto& menu = Control<QMenu>(*Form, "mnuNewAttach");
    for (int i = 0; i < 2; ++i) {
        Click(Control(*Form, "cmdAdd"));
        const TNextDialog user([](QWidget& window) { window.close(); });
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(menu.actions().last()).center());
    }
    EXPECT_THAT(SavedAttributes("Caption"), ElementsAre("Note", "Note 2"));
    EXPECT_EQ(Changes, 2);
}

TEST_F(Attachments, TheFormMayBeReloadedUnderAnOpenDialog) {
    for (const std::string& attachment : {File("a", "1"), Attach("b", NestedForm, "application/x-superform")}) {
        LoadWith(attachment);
        SaveAll([this](QWidget&) { LoadWith(""); });
        EXPECT_EQ(List().count(), 0);
    }
}

TEST_F(Attachments, WorkWithoutTheirResources) {
    ResourceCenter().SetFolder("nowhere");
    LoadWith(Attach("plain", "mime64:/YQ==", ""));
    SaveAll(SaveTo("out"));
    EXPECT_EQ(ReadFile("out/plain"), "a");
}

TEST_F(Attachments, NoTextIsClipped) {
    for (const std::string language : {"pt", "eg"}) {
        ResourceCenter().SetLanguage(language);
        LoadWith(File("report.pdf", "1"));
        EXPECT_THAT(ClippedTexts(Window), IsEmpty());
        SaveAll([&language](QWidget& dialog) {
            Screenshot(dialog, "extractor-" + language);
            EXPECT_THAT(ClippedTexts(dialog), IsEmpty());
            dialog.close();
        });
    }
}

}  // namespace
