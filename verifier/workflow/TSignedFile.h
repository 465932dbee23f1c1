#pragma once

#include <memory>
#include <string>

#include "core/UnitXmlDoc/TXmlDoc.h"
#include "platform/system/TFileHandle.h"

namespace verifier {

/// A signed file in memory, with its verification report. The file on the disk changes only when it is saved over.
class TSignedFile {
public:
    /// Null when the file cannot be read. There is no report until `Verify`; the program's title goes into its header.
    static std::unique_ptr<TSignedFile> Read(const std::string& path, std::string program);

    /// Reads and verifies; null when either fails.
    static std::unique_ptr<TSignedFile> Open(const std::string& path, std::string program = {});

    /// The full path.
    const std::string& FileName() const { return FFileName; }

    /// The DER tree. Detached content that was found beside the file is inside it. After a change, `Verify` again.
    TXmlDoc& Tree() { return *FTree; }

    const TXmlDoc& Report() const { return FReport; }

    /// False when there is no SignedData, or no memory for its report. Of forged, malformed or no signers, the report
    /// tells.
    bool Verify();

    /// The document name as it was signed; empty when there is none.
    std::string Original() const;

    /// Where that document would lie beside this file. Only the name's last component counts, and one that is no plain
    /// file name leaves just the folder.
    std::string OriginalPath() const;

    /// True when a revocation list or an issuer is missing, and the certificates say where to get one.
    bool LacksOnlineResources() const;

    bool HasContent() const;

    // Each replaces its target in one step, or leaves it as it is.
    [[nodiscard]] TFileResult SaveSignedFile(const std::string& path) const;
    [[nodiscard]] TFileResult ExtractContent(const std::string& path) const;

private:
    TSignedFile(std::string fileName, std::string program, std::unique_ptr<TXmlDoc> tree);

    bool VerifyWithDetachedContent();
    bool VerifyFile();
    bool IsDetached() const;
    bool TryAttachContent(const std::string& path);
    void WriteHeader();

    std::string FFileName;
    std::string FProgram;
    std::unique_ptr<TXmlDoc> FTree;
    TXmlDoc FReport;
};

}  // namespace verifier
