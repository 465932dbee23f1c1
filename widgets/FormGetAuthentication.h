#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <QDialog>

#include "net/UnitDownloadEngine/TCredentials.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TDownloadEngine;

/// Gives the text for a key such as "AuthentForm.Caption".
using TTranslateHook = std::function<std::string(std::string_view key)>;

/// The dialog's own texts: English when that is the resource centre's language, and Portuguese otherwise.
std::string AuthentFormText(std::string_view key);

/// Asks for the user name and password that a server demands.
class TFrmGetAuthentication final : public QDialog {
public:
    /// Without a hook the designed captions stay.
    explicit TFrmGetAuthentication(const TTranslateHook& translate = {}, QWidget* owner = nullptr);

    /// The server's text, which is shown as it is, as far as it fits.
    void SetRealm(std::string_view realm);

    TCredentials Credentials() const;
    void SetCredentials(const TCredentials& credentials);

private:
    void SetDesignedCaptions();
    void Translate(const TTranslateHook& translate);

    QLabel* lblBasicRealm;
    QLabel* lblUser;
    QLabel* lblPassword;
    QLineEdit* editUser;
    QLineEdit* editPassword;
    QPushButton* cmdAuthorize;
    QPushButton* cmdCancel;
};

/// Has the engine ask for logins with this dialog. Every program with a display calls it once.
void UseLoginDialog(TDownloadEngine& engine, TTranslateHook translate = AuthentFormText);
