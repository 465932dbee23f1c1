#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/UnitXmlDoc/TXmlDoc.h"

namespace signer {

/// How a signer of the opened file is listed.
struct TSignerLine {
    std::string Name;  ///< the common name, which may be missing
    std::string_view Image;
};

/// A signed file that has been opened, and verified, in order to add a signature to it. It holds the content once.
class TCurrentDocument {
public:
    /// None unless the name is that of a regular ".p7s" file that holds DER. Anything else is signed as plain content.
    static std::unique_ptr<TCurrentDocument> Open(const std::string& fileName);

    explicit TCurrentDocument(std::unique_ptr<TXmlDoc> signedData);

    /// Empty when the file is malformed.
    std::vector<TSignerLine> Signers() const;

    // The identifiers in all signatures, as comma lists with repetitions.
    std::string UsedPolicies() const;
    std::string UsedCommitments() const;

    bool HasContent() const;

    /// Gives a signing request the file's content and document name. False when there is no content.
    bool FillContent(TXmlDoc& request) const;

    /// The DER of the file with one more signature, both in hexadecimal; none when they cannot be merged. The opened
    /// file stays as it is.
    std::optional<std::string> MergedWith(std::string signature) const;

private:
    std::unique_ptr<TXmlDoc> FSignedData;
    TXmlDoc FReport;
    bool FWellFormed;
};

}  // namespace signer
