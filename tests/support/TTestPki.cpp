#include "tests/support/TTestPki.h"

#include <filesystem>
#include <stdexcept>

#include <QCryptographicHash>
#include <QDateTime>

#include "platform/system/Files.h"
#include "platform/system/Folders.h"

namespace fs = std::filesystem;

namespace {

const TConfigLines CaExtensions{"basicConstraints=critical,CA:true", "keyUsage=critical,keyCertSign,cRLSign"};
const TConfigLines SignerExtensions{"basicConstraints=CA:false",
                                    "keyUsage=critical,digitalSignature,nonRepudiation,keyEncipherment"};
const TConfigLines TimestamperExtensions{"basicConstraints=CA:false", "keyUsage=critical,digitalSignature",
                                         "extendedKeyUsage=critical,timeStamping"};

std::vector<std::string> operator+(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TCommand When(bool condition, const TCommand& words) {
    return condition ? words : TCommand();
}

TCommand OpenSslCommand(const TCommand& arguments) {
    const TCommand providers{"-provider", "default", "-provider", "legacy"};
    return TCommand{"openssl", arguments.front()} + providers + TCommand(arguments.begin() + 1, arguments.end());
}

std::string Joined(const TConfigLines& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

/// OpenSSL writes a moment before 2050 as UTCTime, whichever form it is given.
std::string MomentText(TFromNow moment, const char* format = "yyyyMMddHHmmss'Z'") {
    return QDateTime::currentDateTimeUtc().addSecs(moment.count()).toString(QLatin1String(format)).toStdString();
}

std::string EvenDigits(const std::string& hex) {
    return hex.size() % 2 == 0 ? hex : "0" + hex;
}

/// The database of `openssl ca`.
std::string IndexOf(const std::vector<TRevocation>& revoked) {
    std::string index;
    for (const auto& [serial, moment] : revoked) {
        index += "R\t491231000000Z\t" + MomentText(moment, "yyMMddHHmmss'Z'") + "\t" + EvenDigits(serial) +
                 "\tunknown\t/CN=Revoked\n";
    }
    return index;
}

std::string DerOf(const std::string& pem) {
    const QList<QByteArray> lines = QByteArray::fromStdString(pem).trimmed().split('\n');
    return QByteArray::fromBase64(lines.mid(1, lines.size() - 2).join()).toStdString();
}

std::string ThumbprintOf(const std::string& der) {
    return QCryptographicHash::hash(QByteArray::fromStdString(der), QCryptographicHash::Sha1)
        .toHex()
        .toUpper()
        .toStdString();
}

std::string WritePrivately(const std::string& fileName, const std::string& bytes) {
    if (!ReplaceFile(fileName, bytes)) {
        throw std::runtime_error("cannot write " + fileName);
    }
    fs::permissions(fileName, fs::perms::owner_read | fs::perms::owner_write);
    return fileName;
}

}  // namespace

std::string OpenSsl(const TCommand& arguments, const std::string& input) {
    return OutputOf(OpenSslCommand(arguments), input);
}

TTestPki::TTestPki() : FFolder(fs::absolute("pki-XXXXXX")) {
    if (!mkdtemp(FFolder.data())) {
        throw std::runtime_error("cannot make " + FFolder);
    }
}

TTestCertificate TTestPki::NewRoot(const std::string& subject, const TCertificateOptions& options) {
    return Issue(subject, nullptr, CaExtensions, options);
}

TTestCertificate TTestPki::NewCa(const std::string& subject, const TTestCertificate& issuer,
                                 const TCertificateOptions& options) {
    return Issue(subject, &issuer, CaExtensions, options);
}

TTestCertificate TTestPki::NewSigner(const std::string& subject, const TTestCertificate& issuer,
                                     const TCertificateOptions& options) {
    return Issue(subject, &issuer, SignerExtensions, options);
}

TTestCertificate TTestPki::NewTimestamper(const std::string& subject, const TTestCertificate& issuer,
                                          const TCertificateOptions& options) {
    return Issue(subject, &issuer, TimestamperExtensions, options);
}

std::string TTestPki::Crl(const TTestCertificate& issuer, const TCrlOptions& options) {
    return DerOf(OpenSsl(CaCommand(IndexOf(options.Revoked), std::to_string(FNextSerial++), options.Extensions) +
                         TCommand{"-gencrl", "-cert", issuer.File, "-keyfile", issuer.KeyFile, "-md", options.Digest,
                                  "-crl_lastupdate", MomentText(options.ThisUpdate), "-crl_nextupdate",
                                  MomentText(options.NextUpdate)}));
}

std::string TTestPki::Pkcs12File(const TTestCertificate& certificate, const std::string& password,
                                 const TCommand& arguments) {
    return NewFile(OpenSsl(TCommand{"pkcs12", "-export", "-in", certificate.File, "-inkey", certificate.KeyFile,
                                    "-passout", "pass:" + password} +
                           When(!certificate.IssuersFile.empty(), {"-certfile", certificate.IssuersFile}) + arguments));
}

std::string TTestPki::InstallPersonal(const TTestCertificate& certificate, const std::string& passphrase) {
    const TCommand protection = passphrase.empty() ? TCommand{"-noenc"} : TCommand{"-passout", "pass:" + passphrase};
    const std::string pem =
        OpenSsl(TCommand{"pkcs12", "-in", Pkcs12File(certificate, ""), "-passin", "pass:"} + protection);
    return WritePrivately(StoreFolder("MY") + certificate.Thumbprint + ".pem", pem);
}

std::string TTestPki::Install(const TTestCertificate& certificate, const std::string& store) {
    return WritePrivately(StoreFolder(store) + certificate.Thumbprint + ".crt", ReadFile(certificate.File).value());
}

std::string TTestPki::StoreFolder(const std::string& store) {
    return GetSpecialSubFolder(TSpecialFolderKind::FolderUserLocalAppData, "Morvanta/Certificates/" + store, true);
}

std::string TTestPki::Sign(const std::string& content, const TTestCertificate& signer, const TCmsOptions& options) {
    return OpenSsl(TCommand{"cms", "-sign", "-binary", "-outform", "DER", "-signer", signer.File, "-inkey",
                            signer.KeyFile, "-md", options.Digest} +
                       When(!options.Detached, {"-nodetach"}) +
                       When(options.WithIssuers && !signer.IssuersFile.empty(), {"-certfile", signer.IssuersFile}) +
                       options.Arguments,
                   content);
}

TCommandResult TTestPki::Verify(const std::string& signedData, const TTestCertificate& root,
                                const TCommand& arguments) {
    const TCommand verify{"cms",     "-verify",    "-binary",     "-inform",  "DER", "-CAfile",
                          root.File, "-no-CApath", "-no-CAstore", "-purpose", "any"};
    return RunCommand(OpenSslCommand(verify + arguments), signedData);
}

std::string TTestPki::TimestampConfig(const TTestCertificate& authority, const TConfigLines& settings) {
    const TConfigLines usual{"[tsa]",
                             "default_tsa=authority",
                             "[authority]",
                             "serial=" + NewFile("01\n"),
                             "signer_cert=" + authority.File,
                             "signer_key=" + authority.KeyFile,
                             "certs=" + authority.IssuersFile,
                             "signer_digest=sha256",
                             "ess_cert_id_alg=sha1",
                             "default_policy=1.3.6.1.4.1.32473.9.1",
                             "digests=md5,sha1,sha224,sha256,sha384,sha512,ripemd160"};
    return NewFile(Joined(usual + settings));
}

std::string TTestPki::Stamp(const std::string& data, const TTestCertificate& authority, const TStampOptions& options) {
    const std::string query = OpenSsl(
        TCommand{"ts", "-query", "-cert", "-" + options.Digest} + When(!options.WithNonce, {"-no_nonce"}), data);
    return OpenSsl({"ts", "-reply", "-token_out", "-config", TimestampConfig(authority, options.Settings), "-queryfile",
                    NewFile(query)});
}

TCommandResult TTestPki::VerifyStamp(const std::string& token, const std::string& data, const TTestCertificate& root) {
    return RunCommand(OpenSslCommand(
        {"ts", "-verify", "-token_in", "-in", NewFile(token), "-data", NewFile(data), "-CAfile", root.File}));
}

/// Three small primes are found several times sooner than two large ones.
std::string TTestPki::NewKey(int bits) {
    return NewFile(
        OpenSsl(TCommand{"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:" + std::to_string(bits)} +
                When(bits >= 1024, {"-pkeyopt", "rsa_keygen_primes:3"})));
}

std::string TTestPki::NewFile(const std::string& bytes) {
    return WritePrivately(FFolder + "/" + std::to_string(++FFileCount), bytes);
}

TTestCertificate TTestPki::Issue(const std::string& subject, const TTestCertificate* issuer, const TConfigLines& usual,
                                 const TCertificateOptions& options) {
    const std::string keyFile = options.KeyFile.empty() ? NewKey(options.KeyBits) : options.KeyFile;
    const std::string serial = options.Serial.empty() ? std::to_string(FNextSerial++) : options.Serial;
    const std::string name = subject.starts_with('/') ? subject : "/CN=" + subject;
    const std::string request = OpenSsl({"req", "-new", "-utf8", "-key", keyFile, "-subj", name});
    const std::string pem =
        OpenSsl(CaCommand("", serial, options.Extensions.value_or(usual) + options.MoreExtensions) +
                (issuer ? TCommand{"-cert", issuer->File, "-keyfile", issuer->KeyFile}
                        : TCommand{"-selfsign", "-keyfile", keyFile}) +
                TCommand{"-in", NewFile(request), "-notext", "-preserveDN", "-md", options.Digest, "-startdate",
                         MomentText(options.From), "-enddate", MomentText(options.To)});
    return {.File = NewFile(pem),
            .KeyFile = keyFile,
            .IssuersFile =
                issuer ? NewFile(ReadFile(issuer->File).value() + ReadFile(issuer->IssuersFile).value_or("")) : "",
            .Der = DerOf(pem),
            .Serial = serial,
            .Thumbprint = ThumbprintOf(DerOf(pem))};
}

/// Each run gets a database of its own, so that a test may repeat any subject or serial number.
TCommand TTestPki::CaCommand(const std::string& index, const std::string& serial, const TConfigLines& extensions) {
    const std::string serialFile = NewFile(EvenDigits(serial) + "\n");
    const TConfigLines usual{"[any]",
                             "[authority]",
                             "policy=any",
                             "unique_subject=no",
                             "database=" + NewFile(index),
                             "serial=" + serialFile,
                             "crlnumber=" + serialFile,
                             "new_certs_dir=" + FFolder};
    const TConfigLines header =
        When(!extensions.empty(), {"x509_extensions=extensions", "crl_extensions=extensions", "[extensions]"});
    return {"ca", "-batch", "-name", "authority", "-config", NewFile(Joined(usual + header + extensions))};
}
