#include "updater/Publisher.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "core/UnitEncode/Hex.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "platform/system/Files.h"
#include "platform/system/Processes.h"
#include "signature/TSignatureEngine.h"
#include "signature/UnitAsn1/DerFiles.h"
#include "signature/report/SignedDataReport.h"
#include "signature/report/TSignedContent.h"
#include "signature/report/Values.h"
#include "signature/stores/Pem.h"

namespace updater {

namespace {

/// An interpreter opens its script by name only after it has started. Until then, the next update has to stay out.
constexpr std::chrono::seconds InterpreterStartTime(1);

/// Ample for a detached signature. Its tree takes over a hundred times the memory, and is built before any check.
constexpr std::int64_t MaxSignatureSize = 1024 * 1024;

std::unique_ptr<TXmlDoc> LoadSignature(const std::string& fileName) {
    const TFileHandle file = TFileHandle::OpenToRead(fileName);
    return file && std::cmp_less_equal(file.Size(), MaxSignatureSize) ? LoadDerTree(fileName) : nullptr;
}

bool VouchesForContent(const TXmlDoc& signer) {
    const TXmlDoc& verdicts = signer.Peek("Signature");
    return IsOK(verdicts.Peek("Status")) && IsOK(verdicts.Peek("ContentValidation")) &&
           IsOK(verdicts.Peek("ContentTypeValidation"));
}

/// The certificate whose key checked the signature is the first of the signer's chain.
bool SignsWith(const TXmlDoc& signer, const TCertificate& certificate, const TXmlDoc& report) {
    const TXmlDoc* entry = report.Peek("Certificates").TryFindChild(signer.Peek("Chain").Peek(0).Name());
    return entry && entry->Peek("Header\\Hash").Text() == certificate.Thumbprint();
}

/// The bytes take the place of any content that the signature carries, which could be another program's.
bool IsSignedBy(const TCertificate& publisher, std::string_view bytes, const std::string& signatureFile) {
    const std::unique_ptr<TXmlDoc> signature = LoadSignature(signatureFile);
    if (!signature || !SetSignedDataContent(*signature, BytesToHex(bytes), true)) {
        return false;
    }
    TXmlDoc report;
    BuildSignedDataReport(*signature, report);
    return std::ranges::any_of(report.Peek("Signers").Children(), [&](const TXmlDoc& signer) {
        return VouchesForContent(signer) && SignsWith(signer, publisher, report);
    });
}

/// True when it has started a script.
bool StartIfSigned(const std::string& program, const TCertificate& publisher) {
    const std::optional<std::string> bytes = ReadFile(program);
    const bool started =
        bytes && IsSignedBy(publisher, *bytes, program + ".p7s") && MakeExecutable(program) && StartProcess(program);
    return started && bytes->starts_with("#!");
}

}  // namespace

void StartPublishedPrograms(const std::vector<std::string>& programs, const std::string& certificateFile) {
    if (programs.empty()) {
        return;
    }
    const TSignatureEngine engine;
    const std::vector<TCertificate> certificates = ReadPem(ReadFile(certificateFile).value_or("")).Certificates;
    if (certificates.empty()) {
        return;
    }
    bool startedScript = false;
    for (const std::string& program : programs) {
        startedScript |= StartIfSigned(program, certificates.front());
    }
    if (startedScript) {
        std::this_thread::sleep_for(InterpreterStartTime);
    }
}

}  // namespace updater
