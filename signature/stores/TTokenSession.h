#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <p11-kit/pkcs11.h>

/// What a token is known by, in whichever slot.
struct TTokenName {
    std::string Label;
    std::string Serial;

    bool operator==(const TTokenName&) const = default;
};

/// A token that is present and initialised.
struct TToken {
    CK_FUNCTION_LIST* Module = nullptr;
    CK_SLOT_ID Slot = 0;
    CK_FLAGS Flags = 0;
    TTokenName Name;
};

/// A read-only PKCS#11 session, which logs out when it ends. What the token refuses raises EStoreError.
class TTokenSession {
public:
    explicit TTokenSession(TToken token);
    TTokenSession(const TTokenSession&) = delete;
    TTokenSession& operator=(const TTokenSession&) = delete;
    ~TTokenSession();

    std::vector<CK_OBJECT_HANDLE> Find(CK_OBJECT_CLASS objectClass) const;

    /// Empty when the object has no such attribute.
    std::string Attribute(CK_OBJECT_HANDLE object, CK_ATTRIBUTE_TYPE type) const;

    /// Without a PIN, the token's own keypad asks.
    void LogIn(std::optional<std::string_view> pin);

    /// Pads and signs a DigestInfo. The PIN goes to a key that wants it again for every use.
    std::string Sign(CK_OBJECT_HANDLE key, std::string_view digestInfo, std::optional<std::string_view> pin) const;

private:
    CK_RV Authenticate(CK_USER_TYPE user, std::optional<std::string_view> pin) const;
    void Check(CK_RV result) const;

    TToken FToken;
    CK_SESSION_HANDLE FHandle = CK_INVALID_HANDLE;
    bool FIsLoggedIn = false;
};
