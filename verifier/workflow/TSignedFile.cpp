#include "verifier/workflow/TSignedFile.h"

#include <filesystem>

#include <unistd.h>

#include "core/UnitUtils/TextFiles.h"
#include "core/UnitVersion.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "signature/UnitAsn1/Der.h"
#include "signature/UnitAsn1/DerFiles.h"
#include "signature/UnitAsn1/Structures.h"
#include "signature/report/SignedDataReport.h"
#include "signature/report/TSignedContent.h"
#include "signature/report/Values.h"
#include "verifier/report/VisibleText.h"

namespace verifier {

namespace {

/// Verifying takes up to five times a file's size. Beyond the machine's memory, the system would end the program
/// rather than refuse it.
bool FitsInMemory(const std::string& path) {
    const auto memory = static_cast<std::uint64_t>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE);
    const TFileHandle file = TFileHandle::OpenToRead(path);
    return file && file.Size() <= memory / 5;
}

}  // namespace

std::unique_ptr<TSignedFile> TSignedFile::Read(const std::string& path, std::string program) {
    std::error_code error;
    std::string fileName = std::filesystem::absolute(path, error);
    std::unique_ptr<TXmlDoc> tree = FitsInMemory(fileName) ? LoadDerTree(fileName) : nullptr;
    if (!tree) {
        return nullptr;
    }
    return std::unique_ptr<TSignedFile>(new TSignedFile(std::move(fileName), std::move(program), std::move(tree)));
}

std::unique_ptr<TSignedFile> TSignedFile::Open(const std::string& path, std::string program) {
    std::unique_ptr<TSignedFile> file = Read(path, std::move(program));
    return file && file->Verify() ? std::move(file) : nullptr;
}

TSignedFile::TSignedFile(std::string fileName, std::string program, std::unique_ptr<TXmlDoc> tree)
    : FFileName(std::move(fileName)), FProgram(std::move(program)), FTree(std::move(tree)) {}

bool TSignedFile::Verify() try {
    const bool verified = VerifyWithDetachedContent();
    WriteHeader();
    return verified;
} catch (const std::bad_alloc&) {
    return false;
}

bool TSignedFile::VerifyWithDetachedContent() {
    if (!VerifyFile()) {
        return false;
    }
    const bool attached =
        IsDetached() && (TryAttachContent(WithoutExtension(FFileName)) || TryAttachContent(OriginalPath()));
    return !attached || VerifyFile();
}

/// The engine also answers false for a malformed last signer, who must not hide the others. A report has a type as soon
/// as the SignedData itself could be read.
bool TSignedFile::VerifyFile() {
    BuildSignedDataReport(*FTree, FReport);
    return FReport.Peek("Header").HasChild("Type");
}

/// Whatever a file carries in the content's place, even what the engine does not take for content, is never exchanged
/// for a neighbour that would verify.
bool TSignedFile::IsDetached() const {
    if (HasContent()) {
        return false;
    }
    const TXmlDoc& encapsulated = TSignedDataFields(*FTree).EncapsulatedContent;
    constexpr std::string_view EmptyString = "A0020400";
    return encapsulated.ChildCount() == 1 ||
           (encapsulated.ChildCount() == 2 && DerOf(encapsulated.Peek(1)) == EmptyString);
}

bool TSignedFile::TryAttachContent(const std::string& path) {
    if (path == FFileName || !FitsInMemory(path)) {
        return false;
    }
    std::optional<std::string> content = LoadFileAsEncodedText(path, TEncoding::Hex);
    return content && SetSignedDataContent(*FTree, std::move(*content), true);
}

void TSignedFile::WriteHeader() {
    TXmlDoc& header = FReport.Item("Header");
    Put(header, "Program", FProgram);
    Put(header, "Version", ProgramVersionText("%i%i%i%d"));
    PutMoment(header, "Moment", DateTimeToText(TDateTimeKind::Default, Now()));
    Put(header, "Document", FFileName);
}

std::string TSignedFile::Original() const {
    return SignedDocumentName(FReport);
}

std::string TSignedFile::OriginalPath() const {
    const std::string name = FileNameOf(ToNativePath(Original()));
    const bool isPlain = IsPlainFileName(name) && !TurnsDirection(name);
    return FolderOf(FFileName) + (isPlain ? name : "");
}

bool TSignedFile::LacksOnlineResources() const {
    const auto lacks = [&header = FReport.Peek("Header")](TStatus status, std::string_view type) {
        return header.Peek("Exceptions").HasChild(StatusWord(status)) &&
               header.Peek("Resources").FindByAttribute("Type", type);
    };
    return lacks(TStatus::RevocationListNotFound, "CRL") || lacks(TStatus::IncompleteCertificateChain, "Issuer");
}

bool TSignedFile::HasContent() const {
    return TSignedContent(*FTree).Size() > 0;
}

TFileResult TSignedFile::SaveSignedFile(const std::string& path) const try {
    const std::optional<std::string> der = TreeToDer(*FTree);
    return der ? SaveEncodedTextToFile(path, *der, TEncoding::Hex) : TFileResult(std::errc::bad_message);
} catch (const std::bad_alloc&) {
    return TFileResult(std::errc::not_enough_memory);
}

TFileResult TSignedFile::ExtractContent(const std::string& path) const try {
    const TSignedContent content(*FTree);
    return content.Size() > 0 ? ReplaceFile(path, content.Bytes()) : TFileResult(std::errc::no_message_available);
} catch (const std::bad_alloc&) {
    return TFileResult(std::errc::not_enough_memory);
}

}  // namespace verifier
