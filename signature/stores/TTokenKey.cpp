#include "signature/stores/TTokenKey.h"

#include "signature/stores/TCertificateStores.h"
#include "signature/stores/TTokenModules.h"

using enum TStoreText;

std::string TTokenKey::Sign(const TCertificate& certificate, std::string_view digestInfo) const {
    const CK_FLAGS flags = PresentToken().Flags;
    const bool needsLogin = (flags & CKF_LOGIN_REQUIRED) != 0;
    std::optional<TSecret> secret;
    std::optional<std::string_view> pin;
    if (needsLogin && (flags & CKF_PROTECTED_AUTHENTICATION_PATH) == 0) {
        pin = secret.emplace(PinQuestion, PinDeclined, FToken.Label).Text();
    }
    TTokenSession session(PresentToken());  // anew: it may have been pulled out while the user typed
    if (needsLogin) {
        session.LogIn(pin);
    }
    return session.Sign(FindKey(session, certificate), digestInfo, pin);
}

TToken TTokenKey::PresentToken() const {
    const std::optional<TToken> token = TCertificateStores::Instance().Tokens().FindToken(FToken);
    if (!token) {
        throw EStoreError(TokenRemoved, FToken.Label);
    }
    return *token;
}

/// The modulus cannot mislead as an id can, but not every token tells it.
CK_OBJECT_HANDLE TTokenKey::FindKey(const TTokenSession& session, const TCertificate& certificate) const {
    const std::vector<CK_OBJECT_HANDLE> keys = session.Find(CKO_PRIVATE_KEY);
    for (const auto& [type, value] : {std::pair{CKA_MODULUS, certificate.Modulus()}, {CKA_ID, FId}}) {
        for (const CK_OBJECT_HANDLE key : keys) {
            if (session.Attribute(key, type) == value) {
                return key;
            }
        }
    }
    throw EStoreError(TokenHasNoKey, FToken.Label);
}
