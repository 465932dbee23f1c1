#pragma once

class TSignedDataReport;
class TXmlDoc;

/// Whether a DER tree has enough of the shape of a SignerInfo to be checked.
bool IsSignerInfo(const TXmlDoc& signerInfo);

/// Appends its `Signer` to the report. A signer whose `Integrity` is not "OK" always leaves an exception there.
void CheckSigner(const TXmlDoc& signerInfo, TSignedDataReport& report);
