#pragma once

#include <vector>

#include "signature/stores/TCertificate.h"

/// The certificate and its issuers, as far as they can be found: beside it, in the user's stores, or among the
/// machine's roots. Validity and trust play no part.
std::vector<TCertificate> ChainOf(const TStoredCertificate& end);
