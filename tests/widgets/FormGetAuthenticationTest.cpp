#include <gmock/gmock.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitTaskCenter/TTaskScheduler.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "net/UnitDownloadEngine/TJobManager.h"
#include "platform/system/Files.h"
#include "tests/support/TNextDialog.h"
#include "tests/support/TScriptedServer.h"
#include "tests/support/Waiting.h"
#include "tests/support/Windows.h"
#include "widgets/FormGetAuthentication.h"

namespace {

TEST(LoginDialog, LetsADownloadLogInOrGiveUp) {
    const TScriptedHttpServer server([](const THttpRequest& request) {
        return request.Field("Authorization") == "Basic YW5hOnMzY3JldA=="
                   ? HttpAnswer("private")
                   : HttpAnswer("", "401 Who",
                                "WWW-Authenticate: NTLM\r\nWWW-Authenticate: Basic realm=\"<b>R&D\"\r\n");
    });
    const TTaskScheduler scheduler;
    TDownloadEngine engine;
    UseLoginDialog(engine);
    DownloadEngineStart();
    MainSettings().SetInteger("PulseInterval", 1);
    const auto fetch = [&server](const TDialogScript& user) {
        const TNextDialog dialog(user);
        const std::unique_ptr<TJobItem> job = JobManager().NewTaskJob();
        job->SetValue("URL", server.Url("/file"));
        job->SetValue("Authentication.UserID", "ana");
        job->SetStatus(TJobStatus::Downloading);
        EXPECT_TRUE(WaitUntil([&job] { return job->Flag("Completed") || job->Flag("Failed"); }));
        return ReadFile("file");
    };

    EXPECT_EQ(fetch([](QWidget& dialog) { Click(Control(dialog, "cmdCancel")); }), std::nullopt);
    EXPECT_EQ(fetch([](QWidget& dialog) {
                  EXPECT_EQ(Control<QLabel>(dialog, "lblBasicRealm").text(), "\"<b>R&D\"");
                  auto& password = Control<QLineEdit>(dialog, "editPassword");
                  TypeInto(password, "s3cret");
                  EXPECT_EQ(password.displayText(), "******");
                  QTest::keyClick(&password, Qt::Key_Return);
              }),
              "private");
}

TEST(LoginDialog, FitsItsTextsInBothLanguages) {
    EXPECT_EQ(Control<QPushButton>(TFrmGetAuthentication(), "cmdAuthorize").text(), "cmdAuthorize");
    TResourceCenter resources;
    for (const auto& [language, password] : {std::pair{"pt", "Senha"}, {"eg", "Password"}}) {
        resources.SetLanguage(language);
        TFrmGetAuthentication dialog(AuthentFormText);
        dialog.SetRealm("\"Revocation lists of the authority, and everything else that a server may like to say\"");
        dialog.SetCredentials({"ana", "s3cret"});
        ShowAndWait(dialog);
        Screenshot(dialog, std::string("login-") + language);
        EXPECT_EQ(Control<QLabel>(dialog, "lblPassword").text(), password);
        EXPECT_THAT(ClippedTexts(dialog), testing::IsEmpty());
    }
}

}  // namespace
