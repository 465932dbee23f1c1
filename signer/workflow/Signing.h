#pragma once

#include <string>
#include <string_view>

#include "platform/system/TFileHandle.h"
#include "signer/workflow/TMainTexts.h"

class TXmlDoc;

// From the user's choices to the signed file. Converting the filled request to DER is what signs.

namespace signer {

struct TSigningChoices {
    std::string Description;
    std::string CertificateCode;
    std::string Policy;      ///< see `PolicyReference`
    std::string Commitment;  ///< identifiers between commas
};

/// True for a file that can be read and is not empty. Takes no time, whatever its size.
bool HasFileContent(const std::string& fileName);

/// Gives a signing request the file's bytes and name. False when it cannot be read, or is empty.
bool FillFileContent(TXmlDoc& request, const std::string& fileName);

/// Gives a signing request all the rest.
void FillChoices(TXmlDoc& request, const TSigningChoices& choices, const TMainTexts& texts);

/// The signed attribute that names this program.
std::string BuildSigningToolAttribute(const TMainTexts& texts);

/// Writes hexadecimal DER as bytes, into a folder that is made when missing. A failure leaves an old file whole.
[[nodiscard]] TFileResult SaveSignedFile(const std::string& fileName, std::string_view der);

}  // namespace signer
