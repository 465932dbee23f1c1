#pragma once

#include <optional>
#include <string>
#include <vector>

class TXmlDoc;

// A signature is asked for by a node named `SIGNEDDATA`, whose attributes describe it (docs/formats.md).

/// Signs, and answers the hexadecimal DER of the ContentInfo. None when the request is malformed or the certificate
/// cannot sign; only the certificate stores show messages.
std::optional<std::string> BuildSignedData(const TXmlDoc& request);

struct TSignRequest {
    std::string CertificateCode;
    std::string ContentType;  ///< id-data when empty
    std::string Content;
    bool Binary = false;     ///< the content is hexadecimal
    std::string Hash;        ///< the identifier of MD4 or MD5; anything else means SHA-1
    std::string Policy;      ///< "identifier", or "identifier,digest identifier,digest"
    std::string Commitment;  ///< identifiers between commas
    bool SigningTime = true;
    bool Detached = false;
    std::string DocumentName;
    std::string DocumentDescription;
    std::vector<std::string> ExtraAttributes;  ///< each "type,DER of the value"
};

/// Makes the request document and converts it.
std::optional<std::string> BuildSignRequest(TSignRequest request);

struct TSigningTool {
    std::string Id;
    std::string Company;
    std::string Product;
    std::string Version;
    std::string Revision;
    std::string Url;
    std::string MethodId;  ///< when empty, the method is left out
    std::string MethodDescription;
};

/// The attribute that names the program which signed, in the form of a request's extra attributes.
std::string EncodeSigningToolAttribute(const TSigningTool& tool);
