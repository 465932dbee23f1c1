#pragma once

#include "signature/stores/TKeyContainer.h"
#include "signature/stores/TTokenSession.h"

/// A key that never leaves its token. It is looked for only when signing, after the login.
class TTokenKey final : public TKeyContainer {
public:
    /// The id is that of the certificate's object, which the key's usually shares.
    TTokenKey(TTokenName token, std::string id) : FToken(std::move(token)), FId(std::move(id)) {}

    std::string Sign(const TCertificate& certificate, std::string_view digestInfo) const override;

private:
    TToken PresentToken() const;
    CK_OBJECT_HANDLE FindKey(const TTokenSession& session, const TCertificate& certificate) const;

    TTokenName FToken;
    std::string FId;
};
