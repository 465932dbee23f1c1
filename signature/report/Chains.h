#pragma once

class TSignerReport;
struct TKnownCertificate;

/// Walks from the signer's certificate, which may be null, towards a root. It judges each certificate on the way as of
/// the signing moment, enters it in the report and in the signer's `Chain`, and sets the signer's `ChainValidation`.
///
/// Trust plays no part: a root that no store holds is marked as such in its entry, and fails nothing. A chain that
/// reaches no root at all is incomplete.
void ValidateChain(const TKnownCertificate* certificate, TSignerReport& signer);
