#include <filesystem>

#include <sys/stat.h>

#include <QTest>
#include <QTreeView>

#include "core/UnitUtils/Strings.h"
#include "platform/system/Files.h"
#include "tests/signer/TSignerTest.h"
#include "tests/support/TFullDisk.h"
#include "tests/support/TNextDialog.h"
#include "tests/support/TSandbox.h"
#include "tests/support/TTestToken.h"
#include "widgets/TDialogPrompts.h"

namespace {

using signer::TText;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* Success = "The file was signed and saved successfully.";

class Signing : public TSignerTest {
protected:
    TTexts CommitmentsIn(const std::string& fileName) const {
        TTexts ids;
        const std::unique_ptr<TXmlDoc> attributes = LastAttributes(fileName);
        for (const TXmlDoc& attribute : attributes->Children()) {
            if (attribute.Name() == "Commitment") {
                ids.push_back(attribute.Text());
            }
        }
        return ids;
    }

    /// Each as "name: image".
    TTexts ListedSigners() const {
        TTexts lines;
        for (const TVirtualListItem* item : dynamic_cast<TVirtualList&>(The("lstSigners")).Manager().Items()) {
            lines.push_back(item->GetText(TItemText::Column) + ": " + item->GetText(TItemText::Image));
        }
        return lines;
    }

    std::string Offered() const { return dynamic_cast<TSelector&>(The("cmdCommitmentsSelect")).Prompter().Items; }
};

TEST_F(Signing, WritesAFileThatOpenSslAccepts) {
    Start();
    EXPECT_FALSE(The("cmdOpenReport").isEnabled());
    The<QPlainTextEdit>("txtDescription").setPlainText("Minuta\n nº 2");
    TypeInto(The("txtCommitments"), " proof of ORIGIN,, Proof of approval");

    EXPECT_THAT(Sign("letter.txt"), ElementsAre(Success));

    EXPECT_EQ(VerifiedContent("letter.txt.p7s"), Letter);
    const auto attributes = LastAttributes("letter.txt.p7s");
    EXPECT_EQ(attributes->Peek("CapicomDocumentName").Text(), "letter.txt");
    EXPECT_EQ(attributes->Peek("CapicomDocumentDescription").Text(), "Minuta nº 2");
    EXPECT_THAT(ReadFile("letter.txt.p7s").value(), HasSubstr("Morvanta Sign")) << "the signing tool";
    EXPECT_TRUE(attributes->HasChild("SigningTime"));
    EXPECT_FALSE(attributes->HasChild("Policy"));
    EXPECT_THAT(CommitmentsIn("letter.txt.p7s"), ElementsAre("1.2.840.113549.1.9.16.6.1", "1.2.840.113549.1.9.16.6.5"));

    Click(The("cmdOpenReport"));
    EXPECT_EQ(NextOpened(), std::filesystem::absolute("letter.txt.p7s"));
    Click(The("cmdOpenDirectory"));
    EXPECT_TRUE(std::filesystem::equivalent(NextOpened(), "."));
}

TEST_F(Signing, ProposesAFreeTargetAndCompletesItsExtension) {
    Write("taken.txt", Letter);
    Write("taken.txt.p7s", "old");
    Write("signed.P7S", Pki.Sign(Letter, Ana));
    Start();
    for (const auto& [content, target] : {std::pair{"letter.txt", "letter.txt.p7s"},
                                          {"taken.txt", "taken.txt (2).p7s"},
                                          {"signed.P7S", "signed (2).P7S"},
                                          {"missing.p7s", "missing.p7s.p7s"},
                                          {"", ""}}) {
        TypeInto(The("txtContentFileName"), content);
        EXPECT_EQ(TextOf("txtSignedFileName"), target);
    }

    TypeInto(The("txtContentFileName"), "letter.txt");
    TypeInto(The("cboTimestamp"), "");
    for (const auto& [typed, written] :
         {std::pair{"new/folder/a.txt", "new/folder/a.txt.p7s"}, {"b.P7S", "b.P7S"}, {"c.", "c."}}) {
        TypeInto(The("txtSignedFileName"), typed);
        EXPECT_THAT(Sign(), ElementsAre(Success));
        EXPECT_EQ(VerifiedContent(written), Letter);
    }
}

TEST_F(Signing, RefusesBadInputWithOneMessageAndWritesNothing) {
    const std::string signedFile = Pki.Sign(Letter, Ana);
    Write("empty.txt", "");
    Write("detached.p7s", Pki.Sign(Letter, Ana, {.Detached = true}));
    Write("stub.p7s", signedFile.substr(0, 20));
    Write("cut.p7s", signedFile.substr(0, signedFile.size() - 40));
    ASSERT_EQ(mkfifo("pipe.p7s", 0600), 0);
    std::filesystem::create_symlink("/dev/zero", "endless.p7s");
    std::filesystem::create_symlink("/proc/self/mem", "unreadable.txt");  // also for root
    Start();
    const TTexts filesBefore = FileNamesIn(".");

    for (const auto& [content, refusal] : {std::pair{"", TText::NoContentFile},
                                           {"missing.txt", TText::NoContentFile},
                                           {"bin", TText::NoContentFile},
                                           {"pipe.p7s", TText::NoContentFile},
                                           {"endless.p7s", TText::NoContentFile},
                                           {"empty.txt", TText::ContentUnreadable},
                                           {"unreadable.txt", TText::ContentUnreadable},
                                           {"detached.p7s", TText::SignedContentUnreadable},
                                           {"stub.p7s", TText::SignedContentUnreadable},
                                           {"cut.p7s", TText::MergeFailed}}) {
        SCOPED_TRACE(content);
        EXPECT_THAT(Sign(content), ElementsAre(Text(refusal)));
    }

    TypeInto(The("txtCommitments"), "Proof of origin, Proof of love, Another");
    EXPECT_THAT(Sign("letter.txt"), ElementsAre(HasSubstr(R"(The commitment "Proof of love" is not recognized.)")));
    TypeInto(The("txtSignedFileName"), "");
    EXPECT_THAT(Sign(), ElementsAre(Text(TText::NoTarget)));
    EXPECT_EQ(FileNamesIn("."), filesBefore);
}

TEST_F(Signing, OverwritesOnlyWithConsent) {
    Write("target.p7s", "old");
    const TDialogPrompts dialogs;
    Start();
    TypeInto(The("txtContentFileName"), "letter.txt");
    TypeInto(The("cboTimestamp"), "");
    TypeInto(The("txtSignedFileName"), "target");
    {
        const TNextDialog takeTheDefault([](QWidget& box) { QTest::keyClick(&box, Qt::Key_Return); });
        Sign();
        EXPECT_EQ(ReadFile("target.p7s"), "old");
    }
    const TNextDialog consent(Press(QDialogButtonBox::Yes));
    const TNextDialog acknowledge(Press(QDialogButtonBox::Ok));
    Sign();
    EXPECT_EQ(VerifiedContent("target.p7s"), Letter);
}

TEST_F(Signing, ReportsAFailedWriteAndLeavesTheOldFileWhole) {
    Write("target.p7s", "old");
    Start();
    TypeInto(The("txtContentFileName"), "letter.txt");
    TypeInto(The("cboTimestamp"), "");
    TypeInto(The("txtSignedFileName"), "letter.txt/below.p7s");
    EXPECT_THAT(Sign(),
                ElementsAre(R"(The signed file could not be saved as "letter.txt/below.p7s": Not a directory.)"));

    TypeInto(The("txtSignedFileName"), "target.p7s");
    Prompts.Answers = {TMessageButton::Yes};
    const TFullDisk disk(1000);
    EXPECT_THAT(Sign(), ElementsAre(Text(TText::OverwriteQuestion), HasSubstr(R"("target.p7s": File too large)")));
    EXPECT_EQ(ReadFile("target.p7s"), "old");
}

TEST_F(Signing, WithATokenNeedsItsPin) {
    DeleteFile(AnaFile);
    TTestToken token;
    token.AddCertificate(Ana);
    token.AddKey(Ana);
    Start();

    EXPECT_THAT(Sign("letter.txt"), ElementsAre(HasSubstr("PIN"), Text(TText::SigningFailed)));
    EXPECT_FALSE(FileExists("letter.txt.p7s"));

    Prompts.Secrets = {TTestToken::Pin};
    EXPECT_THAT(Sign(), ElementsAre(Success));
    EXPECT_EQ(VerifiedContent("letter.txt.p7s"), Letter);
}

TEST_F(Signing, UsesTheChosenOneOfTwoNamesakes) {
    Pki.InstallPersonal(Pki.NewSigner("Ana", Root));
    Start();
    ASSERT_THAT(ItemsOf("cboCertificate"), ElementsAre("Ana", "Ana"));
    Sign("letter.txt");
    QTest::keyClick(&The("cboCertificate"), Qt::Key_Down);
    Sign("letter.txt");
    EXPECT_NE(LastAttributes("letter.txt.p7s")->Peek("SigningCertificate").Text(),
              LastAttributes("letter.txt (2).p7s")->Peek("SigningCertificate").Text());
}

TEST_F(Signing, TakesAP7sThatIsNoDerForPlainContent) {
    Write("notes.p7s", "plain words");
    Start();
    EXPECT_THAT(Sign("notes.p7s"), ElementsAre(Success));
    EXPECT_FALSE(The("lstSigners").isVisible());
    EXPECT_EQ(VerifiedContent("notes (2).p7s"), "plain words");
}

TEST_F(Signing, ListsSignersByWhatCanBeProved) {
    const TTestCertificate nameless = Pki.NewSigner("/O=Nobody", Root);
    const std::string genuine = Pki.Sign(Letter, Ana);
    std::string forged = genuine;
    forged.back() ^= 1;
    Write("genuine.p7s", genuine);
    Write("root.crl", Pki.Crl(Root));
    OutputOf({BuiltProgram("drive"), "merge", "genuine.p7s", "root.crl", "proved.p7s"});
    Write("altered.p7s", ReplaceFirst(ReadFile("proved.p7s").value(), "I agree", "I am no"));
    Write("forged.p7s", forged);
    Write("nameless.p7s", Pki.Sign(Letter, nameless));
    Start();

    for (const auto& [file, line] : {std::pair{"proved.p7s", "Ana: SignatureIntegrity"},
                                     {"genuine.p7s", "Ana: SignatureValid"},
                                     {"altered.p7s", "Ana: SignatureValid"},
                                     {"forged.p7s", "Ana: SignatureUnknown"},
                                     {"nameless.p7s", "< noname >: SignatureValid"}}) {
        TypeInto(The("txtContentFileName"), file);
        EXPECT_THAT(ListedSigners(), ElementsAre(line)) << file;
    }
    QTest::keyClick(&dynamic_cast<TVirtualList&>(The("lstSigners")).Tree(), Qt::Key_Return);
    EXPECT_EQ(NextOpened(), std::filesystem::absolute("nameless.p7s"));
}

TEST_F(Signing, CosignsUnderThePolicyOfTheFirstSigner) {
    Pki.InstallPersonal(Pki.NewSigner("Bruno", Root));
    Start("pt");
    Choose("cboPolicies", "PAD ICP-Brasil tipo AD-T v1");
    TypeInto(The("txtCommitments"), "CONCORDÂNCIA");
    Sign("letter.txt");
    EXPECT_THAT(CommitmentsIn("letter.txt.p7s"), ElementsAre("2.16.76.1.8.1"));

    Choose("cboPolicies", "Política indefinida");
    Choose("cboCertificate", "Bruno");
    TypeInto(The("txtContentFileName"), "letter.txt.p7s");
    EXPECT_EQ(TextOf("cboPolicies"), "PAD ICP-Brasil tipo AD-T v1");
    EXPECT_FALSE(The("cboPolicies").isEnabled());
    {
        const TNextDialog checkTheFirst([](QWidget& selector) {
            // To the list itself: under load the focus may not have reached it yet.
            QTreeView& list = selector.findChild<TVirtualList*>()->Tree();
            QTest::keyClick(&list, Qt::Key_Home);
            QTest::keyClick(&list, Qt::Key_Space);
            Click(Control(selector, "cmdClose"));
        });
        QTest::keyClick(&The("txtCommitments"), Qt::Key_Return);
    }
    EXPECT_EQ(TextOf("txtCommitments"), "Prova de origem");
    EXPECT_THAT(Sign(), ElementsAre("O arquivo foi assinado e salvo com sucesso."));

    const std::string cosigned = "letter.txt (2).p7s";
    EXPECT_EQ(VerifiedContent(cosigned), Letter);
    EXPECT_EQ(LastAttributes(cosigned)->Peek("Policy\\ID").Text(), "2.16.76.1.7.1.2.1");
    EXPECT_EQ(LastAttributes(cosigned)->Peek("CapicomDocumentName").Text(), "letter.txt");
    EXPECT_THAT(CommitmentsIn(cosigned), ElementsAre("1.2.840.113549.1.9.16.6.1"));

    // The opened file is as it was, so signing again does not add a third signer; two policies lock nothing.
    Prompts.Answers = {TMessageButton::Yes};
    Sign();
    EXPECT_THAT(CommitmentsIn(cosigned), ElementsAre("1.2.840.113549.1.9.16.6.1")) << "the choice stays";
    TypeInto(The("txtContentFileName"), cosigned);
    EXPECT_THAT(ListedSigners(), ElementsAre("Ana: SignatureValid", "Bruno: SignatureValid"));
    EXPECT_TRUE(The("cboPolicies").isEnabled());
}

TEST_F(Signing, CosignsWhatOpenSslSignedWithSha256) {
    Write("theirs.p7s", Pki.Sign(Letter, Pki.NewSigner("Carla", Root), {.Digest = "sha256"}));
    Start();
    EXPECT_THAT(Sign("theirs.p7s"), ElementsAre(Success));
    EXPECT_EQ(VerifiedContent("theirs (2).p7s"), Letter);
    TypeInto(The("txtContentFileName"), "theirs (2).p7s");
    EXPECT_THAT(ListedSigners(), ElementsAre("Carla: SignatureValid", "Ana: SignatureValid"));
}

TEST_F(Signing, OffersACosignerOnlyTheCommitmentsThatAreLeft) {
    Override("EG_TXT_POLICIES", R"(<Policies><None Caption="None"/><Deed Caption="Deed" ID="1.2.3">
        <A Caption="Seller" ID="1.2.3.1" Max="1"/><B Caption="Buyer" ID="1.2.3.2" Max="1"/></Deed></Policies>)");
    Start();
    Choose("cboPolicies", "Deed");
    for (const char* commitments : {"Seller", "Seller, Buyer"}) {
        TypeInto(The("txtCommitments"), commitments);
        Sign("letter.txt");
    }

    TypeInto(The("txtContentFileName"), "letter.txt.p7s");
    EXPECT_EQ(TextOf("txtCommitments"), "Buyer");
    EXPECT_FALSE(The("txtCommitments").isEnabled() || The("cmdCommitmentsSelect").isEnabled());

    TypeInto(The("txtContentFileName"), "letter.txt (2).p7s");
    EXPECT_EQ(Offered(), "");
    EXPECT_TRUE(The("cboPolicies").isEnabled());
    TypeInto(The("txtCommitments"), "Buyer");
    EXPECT_THAT(Sign(), ElementsAre(HasSubstr(R"("Buyer" is not recognized)")));

    TypeInto(The("txtContentFileName"), "letter.txt");
    EXPECT_EQ(Offered(), "Seller,Buyer");
}

TEST_F(Signing, NamesTheBrandPolicyByTheDigestOfItsTerms) {
    Start("pt");
    Choose("cboPolicies", "Política ICP-Zuvo v1");
    Sign("letter.txt");
    const std::string digest = OpenSsl({"sha1", "-r", SourceFile("resources/signer/zuvo-policy.md")}).substr(0, 40);
    EXPECT_EQ(LastAttributes("letter.txt.p7s")->Peek("Policy\\Hash").Text(), UpperCase(digest));
}

}  // namespace
