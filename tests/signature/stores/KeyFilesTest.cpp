#include <filesystem>

#include "core/UnitResourceCenter/TResourceCenter.h"
#include "tests/signature/stores/TStoresTest.h"

namespace fs = std::filesystem;
using enum TCapiHashIndex;

namespace {

using KeyFiles = TStoresTest;

TEST_F(KeyFiles, SignAndDigestAsOpenSslDoes) {
    Pki.InstallPersonal(Ana);
    for (const auto& [index, name] : {std::pair{Md4, std::string("md4")}, {Md5, "md5"}, {Sha1, "sha1"}}) {
        SCOPED_TRACE(name);
        const std::string digest = BytesToHex(OpenSsl({"dgst", "-binary", "-" + name}, "content"));
        // Opened and not compared, because OpenSSL 3.0 writes a wrong identifier into its own MD4 signatures.
        const std::string digestInfo = OpenSsl({"pkeyutl", "-verifyrecover", "-certin", "-inkey", Ana.File},
                                               HexToBytes(Sign(ByCode(Ana), index).value()));
        EXPECT_THAT(OutputOf({"openssl", "asn1parse", "-inform", "DER"}, digestInfo),
                    AllOf(HasSubstr(":" + name + "\n"), HasSubstr("NULL"), HasSubstr(":" + digest + "\n")));
        EXPECT_EQ(HashTextWithCertificate(*ByCode(Ana), "content", index), digest);
        EXPECT_EQ(HashHexWithCertificate(*ByCode(Ana), BytesToHex("content"), index), digest);
    }
    EXPECT_THAT(Prompts.SecretQuestions, IsEmpty());
}

TEST_F(KeyFiles, AnUnknownDigestCertificateOrKeyIsASilentNo) {
    Pki.InstallPersonal(Ana);
    EXPECT_EQ(Sign(ByCode(Ana), TCapiHashIndex{3}), std::nullopt);
    EXPECT_EQ(Sign(ByCode(Root)), std::nullopt);
    Pki.Install(Root, "MY");
    EXPECT_EQ(Sign(ByCode(Root)), std::nullopt);
    EXPECT_EQ(HashWithCertificate(*ByCode(Root), "content", Sha1), std::nullopt);
    EXPECT_THAT(Prompts.Messages, IsEmpty());
}

TEST_F(KeyFiles, ThePassphraseIsAskedForOnceForEachSignatureAndNeverKept) {
    Pki.InstallPersonal(Ana, "maçã verde");
    EXPECT_TRUE(HashWithCertificate(*ByCode(Ana), "content", Sha1));
    Prompts.Secrets = {"maçã verde", "maçã madura", ""};
    EXPECT_EQ(Sign(ByCode(Ana)), SignatureOfAna());
    EXPECT_THAT(Prompts.SecretQuestions, ElementsAre("Passphrase for the key of \"Ana\":"));

    ExpectRefusal(ByCode(Ana), "is wrong");
    ExpectRefusal(ByCode(Ana), "is wrong");
    ExpectRefusal(ByCode(Ana), "was not given");
    EXPECT_EQ(Prompts.SecretQuestions.size(), 4U);
}

TEST_F(KeyFiles, OlderFormsOfAnEncryptedKeySignToo) {
    for (TCommand form : {TCommand{"rsa", "-traditional", "-des3"}, {"pkcs8", "-topk8", "-v1", "PBE-SHA1-RC2-40"}}) {
        form.insert(form.end(), {"-in", Ana.KeyFile, "-passout", "pass:secret"});
        const std::string file = InstallJoined("MY", {Ana.File, Pki.NewFile(OpenSsl(form))});
        Prompts.Secrets = {"secret"};
        EXPECT_EQ(Sign(ByCode(Ana)), SignatureOfAna()) << form[0];
        fs::remove(file);
    }
}

TEST_F(KeyFiles, APlainKeyThatOthersCanReadIsRefused) {
    for (const fs::perms exposure : {fs::perms::group_read, fs::perms::others_read}) {
        fs::permissions(Pki.InstallPersonal(Ana), exposure, fs::perm_options::add);
        ExpectRefusal(ByCode(Ana), "chmod 600");
    }
    EXPECT_THAT(SignerNames(), IsEmpty());
    fs::permissions(Pki.InstallPersonal(Ana, "locked"), fs::perms::others_read, fs::perm_options::add);
    EXPECT_THAT(SignerNames(), ElementsAre("Ana"));
}

TEST_F(KeyFiles, AKeyThatCannotMakeAGoodSignatureMakesNone) {
    InstallJoined("MY", {Ana.File, Root.KeyFile});
    ExpectRefusal(ByCode(Ana), "does not belong to it");

    const std::string curveKey = Pki.NewFile(OpenSsl({"genpkey", "-algorithm", "EC", "-pkeyopt", "group:P-256"}));
    const auto elliptic = Pki.NewSigner("Elliptic", Root, {.KeyFile = curveKey});
    Pki.InstallPersonal(elliptic, "locked");
    ExpectRefusal(ByCode(elliptic), "not an RSA key");
    EXPECT_THAT(Prompts.SecretQuestions, IsEmpty());

    InstallJoined("MY", {Root.File, curveKey});
    ExpectRefusal(ByCode(Root), "cannot sign");
}

TEST_F(KeyFiles, Pkcs12FilesOfEveryAgeSignAndBringTheirChain) {
    for (const TCommand& age : {TCommand{"-legacy"}, {"-legacy", "-descert"}, {}}) {
        const auto descriptor = Describe({{"FileName", Pki.Pkcs12File(Ana, "maçã", age)}, {"FilePwd", "maçã"}});
        EXPECT_EQ(Sign(descriptor), SignatureOfAna());
        TXmlDoc chain;
        EXPECT_TRUE(BuildChain(*descriptor, &chain));
        EXPECT_THAT(Column(chain, "Name"), ElementsAre("Ana", "Root"));
    }
    EXPECT_THAT(Prompts.SecretQuestions, IsEmpty());
}

TEST_F(KeyFiles, APkcs12FileThatDoesNotOpenIsNamed) {
    ExpectRefusal(Describe({{"FileName", Pki.Pkcs12File(Ana, "right")}, {"FilePwd", "other"}}), "password is wrong");
    ExpectRefusal(Describe({{"FileName", Ana.File}, {"FilePwd", "any"}}), "not a PKCS#12 file");
    ExpectRefusal(Describe({{"FileName", "gone.pfx"}}), "\"gone.pfx\" cannot be read");

    const auto keyless = Describe({{"FileName", Pki.Pkcs12File(Ana, "right", {"-nokeys"})}, {"FilePwd", "right"}});
    EXPECT_FALSE(ResolveCertificate(*keyless).value().HasPrivateKey());
}

TEST_F(KeyFiles, QuestionsAndMessagesFollowTheLanguage) {
    Pki.InstallPersonal(Ana, "locked");
    TResourceCenter resources;
    resources.SetLanguage("pt");
    ExpectRefusal(ByCode(Ana), "não foi informada");
    resources.SetLanguage("sp");
    ExpectRefusal(ByCode(Ana), "was not given");
    EXPECT_THAT(Prompts.SecretQuestions, ElementsAre("Senha da chave de \"Ana\":", HasSubstr("Passphrase")));
}

}  // namespace
