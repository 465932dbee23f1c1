#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/Commands.h"

/// Lines of an OpenSSL configuration section, such as "keyUsage=critical,digitalSignature". A line in brackets starts
/// another section, so those come last.
using TConfigLines = std::vector<std::string>;

/// A moment, as its distance from the system's present.
using TFromNow = std::chrono::seconds;

struct TTestCertificate {
    std::string File;         ///< PEM, like the next two
    std::string KeyFile;      ///< not encrypted
    std::string IssuersFile;  ///< up to the root; an empty name for a root
    std::string Der;
    std::string Serial;      ///< hexadecimal
    std::string Thumbprint;  ///< upper-case hexadecimal SHA-1 of the DER
};

struct TCertificateOptions {
    std::optional<TConfigLines>
        Extensions;               ///< in place of the usual ones; an empty list makes a version 1 certificate
    TConfigLines MoreExtensions;  ///< after the usual ones; a line here wins over its namesake there
    TFromNow From = -std::chrono::days(30);
    TFromNow To = std::chrono::days(365);
    std::string Digest = "sha256";
    int KeyBits = 2048;
    std::string KeyFile;  ///< an existing key in place of a new one, which saves most of the time
    std::string Serial;   ///< hexadecimal; by default the next number
};

struct TRevocation {
    std::string Serial;
    TFromNow Moment = -std::chrono::days(1);
};

struct TCrlOptions {
    std::vector<TRevocation> Revoked;
    TFromNow ThisUpdate = std::chrono::hours(1);  ///< only a list that is newer than a signature speaks for it
    TFromNow NextUpdate = std::chrono::days(7);
    std::string Digest = "sha256";
    TConfigLines Extensions;  ///< beside the list's number
};

struct TCmsOptions {
    std::string Digest = "sha1";
    bool Detached = false;
    bool WithIssuers = true;
    TCommand Arguments;  ///< more for `openssl cms -sign`
};

struct TStampOptions {
    std::string Digest = "sha1";  ///< of the message imprint
    TConfigLines Settings;        ///< for the authority's section, such as "accuracy=secs:1"
    bool WithNonce = true;
};

/// Certificates, revocation lists, signatures and timestamps, all made by the `openssl` program in a new folder inside
/// the current one. Contents and results are raw bytes, DER unless said otherwise. A failure raises.
///
/// A subject is a common name, or a whole name in the form "/C=BR/O=Morvanta/CN=Ana".
class TTestPki {
public:
    TTestPki();

    // By default, each has the extensions that its role needs to pass our verification.
    TTestCertificate NewRoot(const std::string& subject, const TCertificateOptions& options = {});
    TTestCertificate NewCa(const std::string& subject, const TTestCertificate& issuer,
                           const TCertificateOptions& options = {});
    TTestCertificate NewSigner(const std::string& subject, const TTestCertificate& issuer,
                               const TCertificateOptions& options = {});
    TTestCertificate NewTimestamper(const std::string& subject, const TTestCertificate& issuer,
                                    const TCertificateOptions& options = {});

    std::string Crl(const TTestCertificate& issuer, const TCrlOptions& options = {});

    /// The name of a PKCS#12 file with the key, the certificate and its issuers. The arguments go to `openssl pkcs12`.
    std::string Pkcs12File(const TTestCertificate& certificate, const std::string& password,
                           const TCommand& arguments = {});

    /// Puts the certificate, its issuers and its key into the user's "MY" store, and answers the file's name.
    std::string InstallPersonal(const TTestCertificate& certificate, const std::string& passphrase = {});

    /// Puts the certificate alone into "MY", "ROOT" or "Other People", and answers the file's name.
    std::string Install(const TTestCertificate& certificate, const std::string& store);

    /// The folder of one of the user's stores, which exists afterwards; it ends in a slash.
    static std::string StoreFolder(const std::string& store);

    std::string Sign(const std::string& content, const TTestCertificate& signer, const TCmsOptions& options = {});

    /// `openssl cms -verify`, trusting that root alone. The output is the content.
    TCommandResult Verify(const std::string& signedData, const TTestCertificate& root, const TCommand& arguments = {});

    /// The name of a configuration for `openssl ts -reply -config`, which holds the authority's certificates and key.
    std::string TimestampConfig(const TTestCertificate& authority, const TConfigLines& settings = {});

    /// A timestamp token over the data.
    std::string Stamp(const std::string& data, const TTestCertificate& authority, const TStampOptions& options = {});

    /// `openssl ts -verify` of a token over the data, trusting that root alone.
    TCommandResult VerifyStamp(const std::string& token, const std::string& data, const TTestCertificate& root);

    /// The name of a file with a new RSA key.
    std::string NewKey(int bits = 2048);

    /// The absolute name of a new file with these bytes, which only its owner can read.
    std::string NewFile(const std::string& bytes);

private:
    TTestCertificate Issue(const std::string& subject, const TTestCertificate* issuer, const TConfigLines& usual,
                           const TCertificateOptions& options);
    TCommand CaCommand(const std::string& index, const std::string& serial, const TConfigLines& extensions);

    std::string FFolder;
    int FFileCount = 0;
    int FNextSerial = 1000;
};

/// Runs `openssl` with the old algorithms available, and answers its output.
std::string OpenSsl(const TCommand& arguments, const std::string& input = {});
