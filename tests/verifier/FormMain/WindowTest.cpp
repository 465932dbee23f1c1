// The real window and its real dialogs, in this process.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <new>

#include <gmock/gmock.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QTreeView>

#include "core/TCoreRuntime.h"
#include "core/UnitUtils/Unicode.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "platform/system/Files.h"
#include "resources/VerifierResources.h"
#include "signature/TSignatureEngine.h"
#include "signature/UnitOID.h"
#include "tests/support/TEditableFile.h"
#include "tests/support/TFullDisk.h"
#include "tests/support/TNextDialog.h"
#include "tests/support/Waiting.h"
#include "tests/support/Windows.h"
#include "tests/verifier/TOnlinePki.h"
#include "verifier/FormMain/TFrmMain.h"
#include "widgets/Startup.h"
#include "widgets/TDialogPrompts.h"
#include "widgets/UnitVirtualList/TVirtualList.h"

namespace {

/// When set, the next allocation of at least this many bytes in this thread fails, as when memory runs out.
thread_local std::size_t FailingSize = 0;

}  // namespace

// Every form of new and delete that comes in pairs is replaced, so that each block goes back the way it came.
void* operator new(std::size_t size) {
    if (FailingSize != 0 && size >= FailingSize) {
        FailingSize = 0;
        throw std::bad_alloc();
    }
    if (void* block = std::malloc(std::max<std::size_t>(size, 1))) {
        return block;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept try {
    return operator new(size);
} catch (const std::bad_alloc&) {
    return nullptr;
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete[](void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t /*size*/) noexcept {
    std::free(block);
}

void operator delete[](void* block, std::size_t /*size*/) noexcept {
    std::free(block);
}

void operator delete(void* block, const std::nothrow_t& /*tag*/) noexcept {
    std::free(block);
}

void operator delete[](void* block, const std::nothrow_t& /*tag*/) noexcept {
    std::free(block);
}

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using verifier::TText;

/// Expects a message that holds this text, and answers it.
TDialogScript Read(const std::string& text, QDialogButtonBox::StandardButton answer = QDialogButtonBox::Ok) {
    return [=](QWidget& dialog) {
        EXPECT_THAT(ToText(dynamic_cast<QMessageBox&>(dialog).text()), HasSubstr(text));
        Press(answer)(dialog);
    };
}

/// Expects that file to be proposed, and chooses the other.
TDialogScript SaveAs(const std::string& proposed, const std::string& chosen) {
    return [=](QWidget& dialog) {
        EXPECT_EQ(ToText(dynamic_cast<QFileDialog&>(dialog).selectedFiles().value(0)), fs::absolute(proposed));
        ChooseFile(chosen)(dialog);
    };
}

class VerifierWindow : public testing::Test {
protected:
    VerifierWindow() { Write("letter.p7s", Complete(Signed("letter.txt")).Der()); }

    static void Write(const std::string& fileName, const std::string& bytes) {
        ASSERT_TRUE(ReplaceFile(fileName, bytes));
    }

    TEditableFile Signed(const std::string& documentName, const TCmsOptions& options = {}) {
        TEditableFile file(Pki.Sign(Pki.Text, Pki.Ana, options));
        file.SignedAttributes().AddChild(DerAttribute(OidDocumentName, DerOctetString(StringToUtf16Hex(documentName))));
        return std::move(file.Resign(Pki.Ana));
    }

    TEditableFile Complete(TEditableFile file) {
        return std::move(file.AddCrl(Pki.Published["/ca.crl"]).AddCrl(Pki.Published["/root.crl"]));
    }

    void Start(const std::string& fileName, const std::string& language = "eg") {
        Form.reset();
        Write("Language.cfg", language);
        SelectLanguage("./");
        Form = std::make_unique<verifier::TFrmMain>();
        Form->Start(fileName);
    }

    static std::string Text(TText text) { return verifier::TMainTexts()[text]; }

    std::string Label() const { return ToText(Control<QLabel>(*Form, "lblOriginalFileName").text()); }
    TVirtualList& List() const { return dynamic_cast<TVirtualList&>(Control(*Form, "lstReport")); }

    /// The lines in sight, each as "image caption".
    TWords Lines() const {
        const QTreeView& tree = List().Tree();
        TWords lines;
        for (QModelIndex line = tree.model()->index(0, 0); line.isValid(); line = tree.indexBelow(line)) {
            List().Tree().setCurrentIndex(line);
            lines.push_back(List().FocusedItem()->GetText(TItemText::Image) + " " + ToText(line.data().toString()));
        }
        return lines;
    }

    TWords Enabled() const {
        TWords names;
        for (const std::string name : {"Open", "Save", "UpdateResources", "ExtractContent", "Print"}) {
            if (const QWidget& button = Control(*Form, ("cmd" + name).c_str()); button.isEnabled()) {
                names.push_back(name);
            }
        }
        return names;
    }

    TDialogPrompts Prompts;
    TCoreRuntime Core{VerifierResources()};
    TSignatureEngine Signatures;
    TDownloadEngine Downloads;
    TOnlinePki Pki;
    std::unique_ptr<verifier::TFrmMain> Form;
};

TEST_F(VerifierWindow, AsksForAFileShowsItsTreeAndExtracts) {
    const TNextDialog open(ChooseFile("letter.p7s"));
    Start("");
    EXPECT_EQ(Form->windowTitle(), "letter.p7s - Morvanta Verify vs 1.00 BETA");
    EXPECT_EQ(Label(), "Original file name: letter.txt");
    EXPECT_THAT(Lines(), ElementsAre("ReportNodeValid Digitally signed file", "ReportNodeValid Ana"));
    EXPECT_EQ(List().GetItem(0)->GetText(TItemText::Column, 1), fs::absolute("letter.p7s"));
    EXPECT_THAT(Enabled(), ElementsAre("Open", "UpdateResources", "ExtractContent"));

    const TNextDialog extract(SaveAs("letter.txt", "copy"));
    Click(Control(*Form, "cmdExtractContent"));
    EXPECT_EQ(ReadFile("copy"), Pki.Text);
}

TEST_F(VerifierWindow, LeavesNothingOfTheLastFileWhenTheNextCannotBeVerified) {
    Write("text.p7s", "Just text.");
    Start("letter.p7s");
    for (const std::string fileName : {"missing.p7s", "text.p7s"}) {
        Form->OpenSignedFile("letter.p7s");
        const TNextDialog message(Read("It is not possible to verify the selected file."));
        Form->OpenSignedFile(fileName);
        EXPECT_EQ(ToText(Form->windowTitle()), fileName + " - Morvanta Verify vs 1.00 BETA");
        EXPECT_EQ(Label(), "No opened file");
        EXPECT_THAT(Lines(), IsEmpty());
        EXPECT_THAT(Enabled(), ElementsAre("Open"));
    }
}

TEST_F(VerifierWindow, UpdatesWhenTheUserAgreesAndWritesOnlyWhenTheySave) {
    const std::string original = Pki.Sign(Pki.Text, Pki.Ana);
    Write("new.p7s", original);
    const TNextDialog decline(Read("Do you wish to update these resources?", QDialogButtonBox::No));
    Start("new.p7s");
    EXPECT_EQ(Label(), "Original file name is unknown");
    EXPECT_THAT(Lines(), ElementsAre("ReportNodeAlert Digitally signed file", "ReportNodeAlert Ana"));
    EXPECT_THAT(Enabled(), ElementsAre("Open", "UpdateResources", "ExtractContent"));

    const TNextDialog agree(Press(QDialogButtonBox::Yes));
    Form->OpenSignedFile("new.p7s");
    EXPECT_THAT(Enabled(), IsEmpty());
    EXPECT_TRUE(Control(*Form, "Video").isVisible());
    Screenshot(*Form, "verifier-busy");

    const TNextDialog summary([](QWidget& dialog) {
        bool ran = false;
        const TTask task("Other", [&ran] { ran = true; }, {.Start = true});
        EXPECT_TRUE(WaitUntil([&ran] { return ran; })) << "the summary holds up the scheduler";
        Screenshot(dialog, "verifier-summary");
        Read("* 2 certificate revocation lists")(dialog);
    });
    ASSERT_TRUE(WaitUntil([&summary] { return summary.IsDone(); }));
    EXPECT_THAT(Lines(), ElementsAre("ReportNodeValid Digitally signed file", "ReportNodeValid Ana"));
    EXPECT_FALSE(Control(*Form, "Video").isVisible());
    EXPECT_EQ(ReadFile("new.p7s"), original);

    const TNextDialog save(SaveAs("new.p7s", "updated"));
    Click(Control(*Form, "cmdSave"));
    Form->OpenSignedFile("updated.p7s");
    EXPECT_EQ(Lines().at(0), "ReportNodeValid Digitally signed file");
    EXPECT_THAT(Enabled(), ElementsAre("Open", "UpdateResources", "ExtractContent"));
}

/// Nothing that a server sends can make a file unverifiable, but memory can run out while it is verified again.
class MemoryRunsOut : public QObject {
public:
    explicit MemoryRunsOut(QObject& moment) { moment.installEventFilter(this); }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Timer) {
            FailingSize = 1024;
        }
        return false;
    }
};

TEST_F(VerifierWindow, ClosesTheFileWhenItCannotBeVerifiedAfterAnUpdate) {
    const std::string original = Pki.Sign(Pki.Text, Pki.Ana);
    Write("new.p7s", original);
    const TNextDialog agree(Press(QDialogButtonBox::Yes));
    Start("new.p7s");
    const MemoryRunsOut afterTheMerge(Control<QTimer>(*Form, "UpdateEnd"));
    const TNextDialog message(Read("It is not possible to verify the selected file."));
    ASSERT_TRUE(WaitUntil([&message] { return message.IsDone(); }));
    EXPECT_EQ(FailingSize, 0u) << "the verification ran out of memory";
    EXPECT_EQ(Label(), "No opened file");
    EXPECT_THAT(Lines(), IsEmpty());
    EXPECT_THAT(Enabled(), ElementsAre("Open"));
    EXPECT_FALSE(Control(*Form, "Video").isVisible());
    EXPECT_EQ(ReadFile("new.p7s"), original);
}

TEST_F(VerifierWindow, EndsCleanlyInTheMiddleOfAnUpdate) {
    Pki.Published["/ca.crl"].clear();
    Start("letter.p7s");
    Click(Control(*Form, "cmdUpdateResources"));
    ASSERT_TRUE(WaitUntil([this] { return Pki.Server.Requests.size() == 4; }));
    Form.reset();

    EXPECT_TRUE(fs::is_empty(".local/share/Morvanta/Verify"));
    EXPECT_TRUE(
        WaitUntil([this] { return std::ranges::none_of(Pki.Server.Connections, &TScriptedConnection::IsOpen); }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(VerifierWindow, SaysWhyItWritesNoFile) {
    Start("letter.p7s");
    {
        const TNextDialog choose(ChooseFile("copy"));
        const TNextDialog message(Read("It is not possible to write the file " + fs::absolute("copy").string()));
        const TFullDisk fullDisk(5);
        Click(Control(*Form, "cmdExtractContent"));
    }
    Write("detached.p7s", Complete(Signed("lost.txt", {.Detached = true})).Der());
    Form->OpenSignedFile("detached.p7s");
    const TNextDialog message(Read(Text(TText::NoContent)));
    Click(Control(*Form, "cmdExtractContent"));
    EXPECT_FALSE(FileExists("copy") || FileExists("lost.txt"));
}

TEST_F(VerifierWindow, OpensItsHelpPage) {
    Write("xdg-open", "#!/bin/sh\nprintf %s \"$1\" >opened\n");
    fs::permissions("xdg-open", fs::perms::owner_all);
    qputenv("PATH", qgetenv("HOME") + ":" + qgetenv("PATH"));
    Start("letter.p7s");
    Click(Control(*Form, "cmdHelp"));
    EXPECT_TRUE(
        WaitUntil([] { return ReadFile("opened").value_or("").ends_with("/ping/?act=GoHelp&ctx=hVerify&vs=1"); }));
}

TEST_F(VerifierWindow, ShowsAHostileNameAsOnePlainLineWithItsEnd) {
    Write("hostile.p7s", Complete(Signed("<b>a</b>\n\u202E" + std::string(5000, ' ') + ".exe")).Der());
    Start("hostile.p7s");
    EXPECT_THAT(Label(), testing::StartsWith("Original file name: <b>a</b> \uFFFD"));
    EXPECT_THAT(Label(), testing::EndsWith(".exe"));
    EXPECT_THAT(ClippedTexts(*Form), IsEmpty());

    const TVirtualListItem& line = *List().GetItem(4);
    EXPECT_EQ(line.GetText(TItemText::Column), "Document name");
    EXPECT_EQ(line.GetText(TItemText::SortKey), "0000000000:0000000000:0000000000:0000000001");
    EXPECT_EQ(ToQString(line.GetText(TItemText::Column, 1)).size(), 255);
}

TEST_F(VerifierWindow, ClipsNoTextInEitherLanguageAndKeepsItsColoursUnderADarkTheme) {
    TEditableFile mixed = Complete(Signed("letter.txt"));
    mixed.AddToken(Pki.Stamp(mixed.Signature(), Pki.NewTimestamper("Clock", Pki.Root)));
    const auto eve = Pki.NewSigner("Eve", Pki.Ana, {.To = -std::chrono::days(1)});
    Write("mixed.p7s", mixed.AddSignerOf(TEditableFile(Pki.Sign(Pki.Text, eve))).AddCrl(Pki.Crl(Pki.Ana)).Der());

    const QPalette usual = QApplication::palette();
    for (const std::string language : {"eg", "pt"}) {
        std::vector<QImage> looks;
        for (const QPalette& palette : {usual, QPalette(QColor(0x30, 0x30, 0x30))}) {
            QApplication::setPalette(palette);
            Start("mixed.p7s", language);
            List().Tree().expandToDepth(2);
            looks.push_back(Screenshot(*Form, "verifier-" + language + (looks.empty() ? "" : "-dark")));
            Form->resize(Form->minimumSize());
            EXPECT_THAT(ClippedTexts(*Form), IsEmpty());
        }
        const QPoint middle = looks[0].rect().center();
        EXPECT_EQ(looks[0].pixel(middle), looks[1].pixel(middle));
    }
}

}  // namespace
