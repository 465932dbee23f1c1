#include <QApplication>
#include <QTest>

#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"
#include "platform/system/Files.h"
#include "tests/signer/TSignerTest.h"
#include "tests/support/TNextDialog.h"
#include "tests/support/TScriptedServer.h"
#include "tests/support/Waiting.h"

namespace {

using signer::TText;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

class SignerWindow : public TSignerTest {
protected:
    void PressKey(Qt::Key key) const { QTest::keyClick(Form->windowHandle(), key); }

    std::string Focused() const { return ToText(Form->focusWidget()->objectName()); }

    void ExpectWhole(const std::string& name) {
        EXPECT_THAT(ClippedTexts(*Form), IsEmpty()) << name;
        Screenshot(*Form, "signer-" + name);
    }
};

/// Notes the caption of the busy panel each time that is painted.
class TProgressWatch final : public QObject {
public:
    TProgressWatch() { qApp->installEventFilter(this); }

    bool eventFilter(QObject* control, QEvent* event) override {
        if (event->type() == QEvent::Paint && control->objectName() == "lblProgress") {
            Painted.push_back(ToText(control->property("text").toString()));
        }
        return false;
    }

    TTexts Painted;
};

TEST_F(SignerWindow, ClipsNoTextInAnyLanguageOrFontSize) {
    Write("signed.p7s", Pki.Sign(Letter, Ana));
    for (const auto& [language, points] : {std::pair{"eg", 9}, {"pt", 9}, {"eg", 12}, {"pt", 12}}) {
        const std::string suffix = "-" + (language + std::to_string(points));
        QApplication::setFont(QFont("DejaVu Sans", points));
        Pki.InstallPersonal(Ana);
        Start(language);
        ExpectWhole("empty" + suffix);
        TypeInto(The("txtContentFileName"), "signed.p7s");
        ExpectWhole("cosign" + suffix);
        DeleteFile(AnaFile);
        Start(language);
        ExpectWhole("no-certificate" + suffix);
    }
}

TEST_F(SignerWindow, KeepsDarkTextOnItsLightPanelsUnderADarkTheme) {
    Write("signed.p7s", Pki.Sign(Letter, Ana));
    QApplication::setPalette(QPalette(QColor(0x30, 0x30, 0x30)));
    Start("pt");
    TypeInto(The("txtContentFileName"), "signed.p7s");
    for (const QWidget* control : The("pnlBackground").findChildren<QWidget*>()) {
        const QPalette& palette = control->palette();
        EXPECT_LT(palette.windowText().color().lightness(), 150) << ToText(control->objectName());
        EXPECT_GT(palette.base().color().lightness(), 200) << ToText(control->objectName());
    }
    Screenshot(*Form, "signer-dark");
}

TEST_F(SignerWindow, HasEveryTextInBothLanguages) {
    const auto keysOf = [](const char* language) {
        TTexts keys;
        const std::string table = ResourceCenter().GetText("Main", language);
        for (std::string_view line : SplitList(table, "\n")) {
            const int placeholders = CountOccurrences("%s", line);
            keys.push_back(std::string(CutToken(line, "=")) + "/" + std::to_string(placeholders));
        }
        return keys;
    };
    EXPECT_EQ(keysOf("pt"), keysOf("eg"));
}

TEST_F(SignerWindow, MakesRoomForSignersAndHidesASinglePolicy) {
    Write("signed.p7s", Pki.Sign(Letter, Ana));
    Start();
    EXPECT_EQ(Form->windowTitle(), "Morvanta Sign vs 1.00 BETA");
    EXPECT_FALSE(The("cboPolicies").isVisible());
    EXPECT_EQ(The("txtCommitments").geometry(), QRect(32, 225, 401, 22));

    TypeInto(The("txtContentFileName"), "signed.p7s");
    EXPECT_EQ(The("pnlCertificate").geometry(), QRect(6, 227, 488, 223));
    EXPECT_EQ(The("cboTimestamp").y(), 264 - 76);
    TypeInto(The("txtContentFileName"), "letter.txt");
    EXPECT_EQ(The("pnlCertificate").geometry(), QRect(6, 151, 488, 299));
    EXPECT_EQ(The("cboTimestamp").y(), 264);
    EXPECT_FALSE(The("lstSigners").isVisible());
}

TEST_F(SignerWindow, AsksForACertificateUntilARefreshFindsOne) {
    DeleteFile(AnaFile);
    Start();
    EXPECT_EQ(TextOf("lblHeader"), Text(TText::NoCertificate));
    EXPECT_FALSE(The("cmdSign").isEnabled() || The("txtContentFileName").isEnabled() ||
                 The("cboTimestamp").isVisible());
    Click(The("cmdHelp"));
    EXPECT_THAT(NextOpened(), EndsWith("/ping/?act=GoHelp&ctx=hNoCertificate&vs=1"));

    Pki.InstallPersonal(Pki.NewSigner("bruno", Root));
    Pki.InstallPersonal(Ana);
    QTest::keyClick(&The("cboCertificate"), Qt::Key_Enter);
    EXPECT_THAT(ItemsOf("cboCertificate"), ElementsAre("Ana", "bruno"));
    EXPECT_EQ(TextOf("lblHeader"), "");
    EXPECT_THAT(Sign("letter.txt"), ElementsAre(Text(TText::Signed)));
}

TEST_F(SignerWindow, OpensTheHelpPageForItsState) {
    Write("signed.p7s", Pki.Sign(Letter, Ana));
    Start();
    for (const auto& [content, page] :
         {std::pair{"", "hNoFile"}, {"letter.txt", "hNoSignature"}, {"signed.p7s", "hCosign"}}) {
        TypeInto(The("txtContentFileName"), content);
        PressKey(Qt::Key_F1);
        EXPECT_THAT(NextOpened(), testing::HasSubstr(page));
    }
    Form->AppHelp(signer::THelpCommand::Contents, signer::THelpContext::Cosign);
    EXPECT_THAT(NextOpened(), testing::HasSubstr("hContent"));
}

TEST_F(SignerWindow, FindsThePolicyTermsOrSaysWhyNot) {
    Override("EG_TXT_POLICIES", R"(<Policies><A Caption="None"/><B Caption="Secret" ID="1.2"/>
                                   <C Caption="Public" ID="1.3" URL="http://terms.invalid/"/></Policies>)");
    Start();
    for (const char* policy : {"None", "Secret", "Public"}) {
        Choose("cboPolicies", policy);
        QTest::keyClick(&The("cboPolicies"), Qt::Key_Return);
    }
    EXPECT_THAT(Prompts.Messages, ElementsAre(Text(TText::UndefinedPolicy), Text(TText::PolicyWithoutTerms)));
    EXPECT_EQ(NextOpened(), "http://terms.invalid/");
}

TEST_F(SignerWindow, SignsFromTheKeyboardAlone) {
    Start("pt");
    const auto tabTo = [this](const char* control) {
        TTexts passed;
        for (; Focused() != control && passed.size() < 30; PressKey(Qt::Key_Tab)) {
            passed.push_back(Focused());
        }
        return passed;
    };
    const auto chooseWithEnter = [this](const char* file) {
        const TNextDialog dialog(ChooseFile(file));
        PressKey(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get(), 60'000));
    };

    chooseWithEnter("letter.txt");
    EXPECT_THAT(tabTo("cboTimestamp"), ElementsAre("txtContentFileName", "cmdContentFileSelect", "cboCertificate",
                                                   "cmdRefreshCertificates", "txtDescription", "cboPolicies",
                                                   "cmdPolicyHome", "txtCommitments", "cmdCommitmentsSelect"));
    PressKey(Qt::Key_Delete);
    for (const char* control : {"txtSignedFileName", "cmdSignedFileSelect"}) {
        tabTo(control);
        chooseWithEnter("result");
        EXPECT_THAT(TextOf("txtSignedFileName"), EndsWith("result.p7s")) << control;
        The<QLineEdit>("txtSignedFileName").setText("typed");
    }
    tabTo("cmdSign");
    PressKey(Qt::Key_Return);

    EXPECT_THAT(Prompts.Messages, ElementsAre(Text(TText::Signed)));
    EXPECT_EQ(VerifiedContent("typed.p7s"), Letter);
    EXPECT_EQ(Focused(), "cmdSign");
}

TEST_F(SignerWindow, PaintsTheBusyPanelBeforeLongWork) {
    TProgressWatch watch;
    Start();
    EXPECT_THAT(watch.Painted, testing::Contains("Loading digital certificates..."));
    Sign("letter.txt");
    EXPECT_EQ(watch.Painted.back(), "Applying a new digital signature...");
}

TEST_F(SignerWindow, GrowsByTheNewsStripAndStaysFixed) {
    const TScriptedHttpServer server([](const THttpRequest& request) {
        const std::string marker = "<!--MorvantaNews ID=\"" + request.Target.substr(4, 12) + R"(" Height="60"-->)";
        return HttpAnswer(marker + "<p>News", "200 OK", "Content-Type: text/html\r\n");
    });
    OverrideTexts("0067=" + server.Url("/?s=%session%&vs=%version%"));
    Start();
    ASSERT_TRUE(WaitUntil([this] { return The("pnlWebNews").isVisible(); }));
    EXPECT_THAT(server.Requests.front().Target, EndsWith("&vs=1"));
    EXPECT_EQ(The("pnlWebNews").geometry(), QRect(0, 0, 500, 60));
    EXPECT_EQ(The("pnlBackground").geometry(), QRect(0, 60, 500, 590));
    EXPECT_EQ(Form->minimumSize(), QSize(500, 650));
    EXPECT_EQ(Form->maximumSize(), QSize(500, 650));
}

TEST_F(SignerWindow, StillSignsWithDamagedOverrideFiles) {
    Override("EG_TXT_POLICIES", "<Policies><A Caption=\"");
    for (const char* key :
         {"XX_TXT_MAINSTYLE", "EG_TXT_NORTAPNET", "XX_BMP_HELP", "XX_BMP_BACKGROUND", "XX_ICO_SIGNER"}) {
        Override(key, "<\xFF\x01 BM=\"");
    }
    Start();
    Prompts.Messages.clear();
    EXPECT_THAT(Sign("letter.txt", "safe"), ElementsAre(signer::TMainTexts()["nmSignFailed"]));
    EXPECT_EQ(VerifiedContent("letter.txt.p7s"), Letter);
}

}  // namespace
