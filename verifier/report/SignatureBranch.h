#pragma once

class TXmlDoc;

namespace verifier {

/// Adds the branch about a signer's own signature, the content and the signed attributes, and answers it.
TXmlDoc& BuildSignatureBranch(const TXmlDoc& report, const TXmlDoc& signer, TXmlDoc& parent);

/// Adds the lines that name a signer's digest and signature algorithms.
void AddAlgorithms(const TXmlDoc& signer, TXmlDoc& branch);

}  // namespace verifier
