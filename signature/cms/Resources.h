#pragma once

#include <vector>

class TXmlDoc;

// Merging certificates and CRLs into the SignedData of a ContentInfo, as Merge.h describes it. The sources may lie in
// that very tree.

using TSources = std::vector<const TXmlDoc*>;

int AddCertificates(TXmlDoc& tree, const TSources& certificates, TXmlDoc* log);

/// What becomes of a CRL that bears the name of certificates in the file, but was signed by none of them. It never
/// replaces one that was.
enum class TUnprovenCrl { Keep, Refuse };

int AddCrls(TXmlDoc& tree, const TSources& crls, TUnprovenCrl unproven, TXmlDoc* log);
