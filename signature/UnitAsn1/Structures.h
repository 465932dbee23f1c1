#pragma once

class TXmlDoc;

// The fields of CMS and X.509 structures, by their positions in a DER tree. These views check nothing and point into
// the tree; a field that is missing is an empty, nameless node.

/// RFC 5652, 5.1.
struct TSignedDataFields {
    explicit TSignedDataFields(const TXmlDoc& contentInfo);

    const TXmlDoc& SignedData;
    const TXmlDoc& Version;
    const TXmlDoc& DigestAlgorithms;
    const TXmlDoc& EncapsulatedContent;
    const TXmlDoc& Certificates;
    const TXmlDoc& Crls;
    const TXmlDoc& SignerInfos;
};

/// A version 3 certificate (RFC 5280, 4.1).
struct TCertificateFields {
    explicit TCertificateFields(const TXmlDoc& certificate);

    const TXmlDoc& Tbs;
    const TXmlDoc& Version;  ///< the INTEGER inside [0]
    const TXmlDoc& SerialNumber;
    const TXmlDoc& Algorithm;  ///< the one inside the signed part
    const TXmlDoc& Issuer;
    const TXmlDoc& Validity;
    const TXmlDoc& Subject;
    const TXmlDoc& KeyAlgorithm;
    const TXmlDoc& PublicKey;   ///< the BIT STRING
    const TXmlDoc& Extensions;  ///< the [3] node
};

/// A version 2 CRL (RFC 5280, 5.1).
struct TCrlFields {
    explicit TCrlFields(const TXmlDoc& crl);

    const TXmlDoc& Tbs;
    const TXmlDoc& Algorithm;  ///< the one inside the signed part
    const TXmlDoc& Issuer;
    const TXmlDoc& ThisUpdate;
    const TXmlDoc& NextUpdate;
    const TXmlDoc& Revoked;
    const TXmlDoc& Extensions;  ///< the [0] node
};
