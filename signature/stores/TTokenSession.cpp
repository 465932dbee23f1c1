#include "signature/stores/TTokenSession.h"

#include <array>

#include <QString>

#include "signature/stores/Messages.h"

namespace {

using enum TStoreText;

/// Of a key with 32768 bits.
constexpr std::size_t MaxSignatureSize = 4096;

/// PKCS#11 declares no parameter as constant, not even those that it only reads.
CK_BYTE* AsParameter(std::string_view bytes) {
    return reinterpret_cast<CK_BYTE*>(const_cast<char*>(bytes.data()));
}

TStoreText TextOf(CK_RV failure) {
    switch (failure) {
    case CKR_PIN_INCORRECT:
    case CKR_PIN_INVALID:
    case CKR_PIN_LEN_RANGE: return PinWrong;
    case CKR_PIN_EXPIRED:
    case CKR_PIN_LOCKED: return PinLocked;
    case CKR_FUNCTION_CANCELED: return PinDeclined;
    case CKR_DEVICE_REMOVED:
    case CKR_SESSION_CLOSED:
    case CKR_SESSION_HANDLE_INVALID:
    case CKR_SLOT_ID_INVALID:
    case CKR_TOKEN_NOT_PRESENT: return TokenRemoved;
    default: return TokenFailed;
    }
}

}  // namespace

TTokenSession::TTokenSession(TToken token) : FToken(std::move(token)) {
    Check(FToken.Module->C_OpenSession(FToken.Slot, CKF_SERIAL_SESSION, nullptr, nullptr, &FHandle));
}

TTokenSession::~TTokenSession() {
    if (FIsLoggedIn) {
        FToken.Module->C_Logout(FHandle);
    }
    FToken.Module->C_CloseSession(FHandle);
}

std::vector<CK_OBJECT_HANDLE> TTokenSession::Find(CK_OBJECT_CLASS objectClass) const {
    CK_ATTRIBUTE pattern{CKA_CLASS, &objectClass, sizeof objectClass};
    Check(FToken.Module->C_FindObjectsInit(FHandle, &pattern, 1));
    std::vector<CK_OBJECT_HANDLE> objects;
    std::array<CK_OBJECT_HANDLE, 32> batch{};
    CK_ULONG count = 0;
    do {
        Check(FToken.Module->C_FindObjects(FHandle, batch.data(), batch.size(), &count));
        objects.insert(objects.end(), batch.begin(), batch.begin() + std::min(count, batch.size()));
    } while (count > 0);
    Check(FToken.Module->C_FindObjectsFinal(FHandle));
    return objects;
}

std::string TTokenSession::Attribute(CK_OBJECT_HANDLE object, CK_ATTRIBUTE_TYPE type) const {
    CK_ATTRIBUTE attribute{type, nullptr, 0};
    if (FToken.Module->C_GetAttributeValue(FHandle, object, &attribute, 1) != CKR_OK ||
        attribute.ulValueLen == CK_UNAVAILABLE_INFORMATION) {
        return {};
    }
    std::string value(attribute.ulValueLen, '\0');
    attribute.pValue = value.data();
    Check(FToken.Module->C_GetAttributeValue(FHandle, object, &attribute, 1));
    return value.substr(0, attribute.ulValueLen);
}

void TTokenSession::LogIn(std::optional<std::string_view> pin) {
    const CK_RV result = Authenticate(CKU_USER, pin);
    Check(result == CKR_USER_ALREADY_LOGGED_IN ? CKR_OK : result);
    FIsLoggedIn = result == CKR_OK;
}

std::string TTokenSession::Sign(CK_OBJECT_HANDLE key, std::string_view digestInfo,
                                std::optional<std::string_view> pin) const {
    const bool wantsPinAgain = Attribute(key, CKA_ALWAYS_AUTHENTICATE) == std::string(1, CK_TRUE);
    CK_MECHANISM mechanism{CKM_RSA_PKCS, nullptr, 0};
    Check(FToken.Module->C_SignInit(FHandle, &mechanism, key));
    if (wantsPinAgain) {
        Check(Authenticate(CKU_CONTEXT_SPECIFIC, pin));
    }
    std::string signature(MaxSignatureSize, '\0');
    CK_ULONG size = signature.size();
    Check(FToken.Module->C_Sign(FHandle, AsParameter(digestInfo), digestInfo.size(),
                                reinterpret_cast<CK_BYTE*>(signature.data()), &size));
    return signature.substr(0, size);
}

CK_RV TTokenSession::Authenticate(CK_USER_TYPE user, std::optional<std::string_view> pin) const {
    return FToken.Module->C_Login(FHandle, user, pin ? AsParameter(*pin) : nullptr, pin ? pin->size() : 0);
}

void TTokenSession::Check(CK_RV result) const {
    if (result != CKR_OK) {
        throw EStoreError(TextOf(result), FToken.Name.Label, "PKCS#11 0x" + QString::number(result, 16).toStdString());
    }
}
