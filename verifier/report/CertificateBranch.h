#pragma once

#include <string_view>

class TXmlDoc;

namespace verifier {

/// Adds the branch of a signer's certificate, with each issuer nested below the certificate that it issued, and answers
/// it. Null for a signer without a certificate. The report is the outermost one, also for the signer of a token.
TXmlDoc* BuildChainBranch(const TXmlDoc& report, const TXmlDoc& signer, TXmlDoc& parent);

/// Splits the text in which an ICP-Brasil certificate describes a person into birthday, CPF, PIS and RG.
void AddIcpBrasilHolderFields(std::string_view text, TXmlDoc& branch);

}  // namespace verifier
