#pragma once

#include "signature/report/TStatus.h"

class TXmlDoc;

/// Whether the issuer's key made the signature on a certificate or CRL, all given as DER trees: `OK`, or why not.
/// Names, dates and usages play no part.
TStatus VerifyCertificateSignature(const TXmlDoc& certificate, const TXmlDoc& issuer);
TStatus VerifyCrlSignature(const TXmlDoc& crl, const TXmlDoc& issuer);
