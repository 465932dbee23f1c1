#pragma once

class TXmlDoc;

namespace verifier {

/// Reduces a verification report to the lines of the tree (docs/formats.md), in a document that is emptied first. Each
/// node is named by a word of ours, and what the file says is only ever a node's text.
///
/// The root is "RootValid" only when there is a signer and every signer is "SignerValid", and no signer is valid unless
/// `IsSound` says so.
void BuildReportList(const TXmlDoc& report, TXmlDoc& list);

}  // namespace verifier
