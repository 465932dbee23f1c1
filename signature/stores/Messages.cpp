#include "signature/stores/Messages.h"

#include <algorithm>
#include <array>

#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitUtils/Strings.h"

namespace {

using enum TStoreText;

struct TTranslations {
    TStoreText Text;
    std::string_view English;
    std::string_view Portuguese;
};

// clang-format off
constexpr auto Texts = std::to_array<TTranslations>({
    {FileUnreadable,
     R"("%s" cannot be read.)",
     R"(Não foi possível ler "%s".)"},
    {FileDamaged,
     R"("%s" is damaged, or is not a certificate in PEM format.)",
     R"("%s" está danificado ou não é um certificado no formato PEM.)"},
    {DataDamaged,
     "The data given is not a certificate.",
     "Os dados informados não são um certificado."},
    {KeyExposed,
     R"("%s" is not used, because others can read the key in it. Make it private with chmod 600.)",
     R"("%s" não será usado, pois outros usuários podem ler a chave que ele contém. Proteja-o com chmod 600.)"},
    {Pkcs12Refused,
     R"("%s" cannot be opened: the password is wrong, or it is not a PKCS#12 file.)",
     R"(Não foi possível abrir "%s": a senha está incorreta ou o arquivo não está no formato PKCS#12.)"},
    {KeyNotRsa,
     R"(The certificate "%s" cannot sign, because its key is not an RSA key.)",
     R"(O certificado "%s" não pode assinar, pois sua chave não é do tipo RSA.)"},
    {KeyMismatch,
     R"(The key that is stored with the certificate "%s" does not belong to it.)",
     R"(A chave guardada com o certificado "%s" não pertence a ele.)"},
    {KeyFailed,
     R"(The key in "%s" is damaged, or cannot sign.)",
     R"(A chave em "%s" está danificada ou não pode assinar.)"},
    {PassphraseQuestion,
     R"(Passphrase for the key of "%s":)",
     R"(Senha da chave de "%s":)"},
    {PassphraseDeclined,
     R"(Nothing was signed, because the passphrase for the key of "%s" was not given.)",
     R"(Nada foi assinado, pois a senha da chave de "%s" não foi informada.)"},
    {PassphraseWrong,
     R"(The passphrase for the key of "%s" is wrong.)",
     R"(A senha da chave de "%s" está incorreta.)"},
    {PinQuestion,
     R"(PIN of the token "%s":)",
     R"(PIN do token "%s":)"},
    {PinDeclined,
     R"(Nothing was signed, because the PIN of the token "%s" was not given.)",
     R"(Nada foi assinado, pois o PIN do token "%s" não foi informado.)"},
    {PinWrong,
     R"(The PIN of the token "%s" is wrong. Several wrong PINs in a row may lock it.)",
     R"(O PIN do token "%s" está incorreto. Vários erros seguidos podem bloqueá-lo.)"},
    {PinLocked,
     R"(The PIN of the token "%s" is locked or has expired.)",
     R"(O PIN do token "%s" está bloqueado ou expirou.)"},
    {TokenRemoved,
     R"(The token "%s" has been removed. Insert it and try again.)",
     R"(O token "%s" foi removido. Insira-o e tente novamente.)"},
    {TokenHasNoKey,
     R"(The token "%s" does not hold the key of this certificate.)",
     R"(O token "%s" não contém a chave deste certificado.)"},
    {TokenFailed,
     R"(The token "%s" reported an error: %s.)",
     R"(O token "%s" informou um erro: %s.)"},
});
// clang-format on

static_assert(Texts.size() == static_cast<std::size_t>(TokenFailed) + 1);

}  // namespace

std::string StoreText(TStoreText text, std::string_view subject, std::string_view detail) {
    const TTranslations& translations = *std::ranges::find(Texts, text, &TTranslations::Text);
    const TResourceCenter* resources = TResourceCenter::Current();
    const bool inPortuguese = resources && resources->Language() == "pt";
    return FormatText(inPortuguese ? translations.Portuguese : translations.English, {subject, detail});
}
