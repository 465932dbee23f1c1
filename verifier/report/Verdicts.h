#pragma once

#include "signature/report/TStatus.h"

class TXmlDoc;

// Questions to a `Signer` of a verification report, be it the file's or a timestamp token's.

namespace verifier {

bool HasException(const TXmlDoc& signer, TStatus status);

/// True when its certificate allows neither DigitalSignature nor NonRepudiation.
bool LacksSigningUsage(const TXmlDoc& signer);

/// True when the engine holds nothing against the signer but the lack of key usages that signing can do without:
/// KeyEncipherment, and one of DigitalSignature and NonRepudiation. Any other word, known or not, counts against it.
bool IsSound(const TXmlDoc& signer);

}  // namespace verifier
