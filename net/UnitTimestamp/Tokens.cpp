#include "net/UnitTimestamp/Tokens.h"

#include "core/UnitUtils/Strings.h"
#include "signature/UnitAsn1/Der.h"
#include "signature/UnitAsn1/Nodes.h"
#include "signature/UnitOpenSSL/TCryptHash.h"
#include "signature/report/SignedDataReport.h"
#include "signature/report/TStatus.h"

namespace {

/// A signature of a kind that we cannot check, such as ECDSA, is no sign of damage.
bool HasOneUnalteredSigner(const TXmlDoc& report) {
    const TXmlDoc& signers = report.Peek("Signers");
    const auto is = [&](std::string_view check, TStatus status) {
        return signers.Peek("Signer\\Signature").Peek(check).Text() == StatusWord(status);
    };
    return signers.ChildCount() == 1 && is("ContentValidation", TStatus::OK) &&
           is("ContentTypeValidation", TStatus::OK) &&
           (is("Status", TStatus::OK) || is("Status", TStatus::SigningAlgorithmUnrecognized));
}

/// What a token says. One that is not whole and unaltered says nothing.
class TStamp {
public:
    explicit TStamp(std::string_view token) {
        const std::unique_ptr<TXmlDoc> tree = NewXmlDocFromDer(token);
        TXmlDoc report;
        if (IsIntact(*tree) && BuildSignedDataReport(*tree, report) && HasOneUnalteredSigner(report)) {
            FInfo.MoveFrom(report.Item("Content\\Data\\TST"));
        }
    }

    const std::string& HashOid() const { return FInfo.Peek("Signature\\HashAlgorithm").Text(); }

    bool HasImprint(std::string_view hashHex) const {
        return !hashHex.empty() && SameText(FInfo.Peek("Signature\\Hash").Text(), hashHex);
    }

    /// The DER reader shows a short integer in decimal and a long one in hexadecimal, so ours goes through it too.
    bool HasNonce(std::int64_t nonce) const {
        const std::string der = DerLeaf("INTEGER", std::to_string(nonce))->SaveToDer();
        return FInfo.Peek("Nonce").Text() == DerValue(*NewXmlDocFromDer(der));
    }

private:
    TXmlDoc FInfo;
};

}  // namespace

bool TokenAnswers(std::string_view token, const TTimestampQuery& query) {
    const TStamp stamp(token);
    return stamp.HashOid() == query.HashOid && stamp.HasImprint(query.HashHex) &&
           (!query.Nonce || stamp.HasNonce(*query.Nonce));
}

bool TokenStampsSignedData(std::string_view token, std::string_view signedData) {
    const TStamp stamp(token);
    return stamp.HasImprint(SignatureImprint(signedData, -1, stamp.HashOid()));
}

std::string SignatureImprint(std::string_view signedData, int signer, std::string_view hashOid) {
    const std::optional<TDigestKind> kind = DigestKindOfOid(hashOid);
    TXmlDoc report;
    if (!kind || !BuildSignedDataReport(*NewXmlDocFromDer(signedData), report)) {
        return {};
    }
    return HashEncodedText(report.Peek("Signers").Peek(signer).Peek("Signature\\Value").Text(), *kind, TEncoding::Hex);
}
