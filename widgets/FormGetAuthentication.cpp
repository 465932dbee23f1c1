#include "widgets/FormGetAuthentication.h"

#include <array>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitUtils/Unicode.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "widgets/TModal.h"
#include "widgets/UnitUtils/Controls.h"

namespace {

struct TText {
    std::string_view Key;
    std::string_view Portuguese;
    std::string_view English;
};

/// Built in, so that the dialog needs no resources.
constexpr std::array Texts{
    TText{"AuthentForm.Caption", "Autenticação", "Authentication"},
    TText{"AuthentForm.User", "Usuário", "User"},
    TText{"AuthentForm.Password", "Senha", "Password"},
    TText{"AuthentForm.Authorize", "Autorizar", "Authorize"},
    TText{"AuthentForm.Cancel", "Cancelar", "Cancel"},
};

}  // namespace

std::string AuthentFormText(std::string_view key) {
    const TResourceCenter* resources = TResourceCenter::Current();
    const bool english = resources && resources->Language() == "eg";
    const auto* text = std::ranges::find(Texts, key, &TText::Key);
    return text == Texts.end() ? std::string() : std::string(english ? text->English : text->Portuguese);
}

TFrmGetAuthentication::TFrmGetAuthentication(const TTranslateHook& translate, QWidget* owner)
    : QDialog(owner),
      lblBasicRealm(NewControl<QLabel>(this, "lblBasicRealm", {24, 20, 348, 23})),
      lblUser(NewControl<QLabel>(this, "lblUser", {24, 55, 120, 23})),
      lblPassword(NewControl<QLabel>(this, "lblPassword", {24, 81, 120, 23})),
      editUser(NewControl<QLineEdit>(this, "editUser", {150, 55, 222, 23})),
      editPassword(NewControl<QLineEdit>(this, "editPassword", {150, 81, 222, 23})),
      cmdAuthorize(NewControl<QPushButton>(this, "cmdAuthorize", {233, 125, 75, 25})),
      cmdCancel(NewControl<QPushButton>(this, "cmdCancel", {309, 125, 75, 25})) {
    setObjectName("FrmGetAuthentication");
    setFixedSize(396, 160);
    move(screen()->availableGeometry().center() - rect().center());

    lblBasicRealm->setTextFormat(Qt::PlainText);
    lblUser->setBuddy(editUser);
    lblPassword->setBuddy(editPassword);
    editPassword->setEchoMode(QLineEdit::Password);
    editPassword->setStyleSheet("lineedit-password-character: 42");
    cmdAuthorize->setDefault(true);
    connect(cmdAuthorize, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    SetDesignedCaptions();
    if (translate) {
        Translate(translate);
    }
}

void TFrmGetAuthentication::SetDesignedCaptions() {
    setWindowTitle("FrmGetAuthentication");
    lblBasicRealm->setText("lblBasicRealm");
    lblUser->setText("User");
    lblPassword->setText("Password");
    cmdAuthorize->setText("cmdAuthorize");
    cmdCancel->setText("cmdCancel");
}

void TFrmGetAuthentication::Translate(const TTranslateHook& translate) {
    setWindowTitle(ToQString(translate("AuthentForm.Caption")));
    lblUser->setText(ToQString(translate("AuthentForm.User")));
    lblPassword->setText(ToQString(translate("AuthentForm.Password")));
    cmdAuthorize->setText(ToQString(translate("AuthentForm.Authorize")));
    cmdCancel->setText(ToQString(translate("AuthentForm.Cancel")));
}

void TFrmGetAuthentication::SetRealm(std::string_view realm) {
    const QFontMetrics metrics = lblBasicRealm->fontMetrics();
    lblBasicRealm->setText(metrics.elidedText(ToQString(realm), Qt::ElideRight, lblBasicRealm->width()));
}

TCredentials TFrmGetAuthentication::Credentials() const {
    return {ToText(editUser->text()), ToText(editPassword->text())};
}

void TFrmGetAuthentication::SetCredentials(const TCredentials& credentials) {
    editUser->setText(ToQString(credentials.UserID));
    editPassword->setText(ToQString(credentials.UserPwd));
}

void UseLoginDialog(TDownloadEngine& engine, TTranslateHook translate) {
    engine.AskCredentials = [translate = std::move(translate)](const std::string& realm, const TCredentials& last) {
        const TModal<TFrmGetAuthentication> dialog(translate, QApplication::activeWindow());
        dialog->SetRealm(realm);
        dialog->SetCredentials(last);
        return dialog.ShowModal() == QDialog::Accepted ? std::optional(dialog->Credentials()) : std::nullopt;
    };
}
