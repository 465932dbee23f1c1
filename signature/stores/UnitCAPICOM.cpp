#include "signature/stores/UnitCAPICOM.h"

#include <algorithm>
#include <functional>

#include "core/UnitEncode/Base64.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "platform/system/Files.h"
#include "platform/system/Prompts.h"
#include "signature/UnitLibEay32/TCryptoLibrary.h"
#include "signature/stores/Chain.h"
#include "signature/stores/KeyFiles.h"
#include "signature/stores/Messages.h"
#include "signature/stores/TCertificateStores.h"
#include "signature/stores/TMachineRoots.h"
#include "signature/stores/TTokenModules.h"
#include "signature/stores/UserStores.h"

namespace {

using TFound = std::optional<TStoredCertificate>;

TCertificateStores& Stores() {
    return TCertificateStores::Instance();
}

/// What the operation has already said is not said again.
void ReportProblems(const TStoreContent& content) {
    for (const std::string& problem : content.Problems) {
        if (Stores().CapicomLastError.find(problem) == std::string::npos) {
            AddCapicomError(problem);
        }
    }
}

/// Of several copies, one with its key comes first.
TFound FindIn(const TStoreContent& content, std::string_view thumbprint) {
    TFound found;
    for (const TStoredCertificate& stored : content.Certificates) {
        if ((!found || !found->HasPrivateKey()) && stored.Certificate.Thumbprint() == thumbprint) {
            found = stored;
        }
    }
    return found;
}

void AddTokenCertificates(TStoreContent& content) {
    TStoreContent tokens = Stores().Tokens().ReadCertificates();
    std::ranges::move(tokens.Certificates, std::back_inserter(content.Certificates));
    std::ranges::move(tokens.Problems, std::back_inserter(content.Problems));
}

/// A certificate that is not there may lie in a file that could not be read, or on a token that has gone.
void ExplainAbsence(TStoreContent& content, const std::string& thumbprint) {
    if (const std::optional<std::string> label = Stores().Tokens().RemovedTokenOf(thumbprint)) {
        content.Problems = {StoreText(TStoreText::TokenRemoved, *label)};
        Stores().Tokens().Release();
    }
    ReportProblems(content);
}

/// The tokens are asked only when no file holds the key.
TFound FindPersonal(const std::string& thumbprint) {
    TStoreContent content = ReadUserStore(TUserStore::My);
    TFound found = FindIn(content, thumbprint);
    if (!found || !found->HasPrivateKey()) {
        AddTokenCertificates(content);
        found = FindIn(content, thumbprint);
    }
    if (!found || !found->HasPrivateKey()) {
        ExplainAbsence(content, thumbprint);
    }
    return found;
}

TFound ResolveData(const std::string& base64, bool usePersonalCopy) {
    const TCertificate certificate(DecodeBase64(base64));
    if (!certificate.IsWellFormed()) {
        throw EStoreError(TStoreText::DataDamaged, {});
    }
    return usePersonalCopy ? FindPersonal(certificate.Thumbprint()) : TStoredCertificate{certificate};
}

bool IsUserRoot(const std::string& thumbprint) {
    const TStoreContent roots = ReadUserStore(TUserStore::Root);
    const bool found = FindIn(roots, thumbprint).has_value();
    if (!found) {
        ReportProblems(roots);
    }
    return found;
}

bool IsMachineRoot(const std::string& thumbprint) {
    return std::ranges::any_of(Stores().MachineRoots().Certificates(),
                               [&](const TCertificate& root) { return root.Thumbprint() == thumbprint; });
}

void WriteEntry(TXmlDoc& entry, const TCertificate& certificate) {
    entry.SetName("Certificate");
    entry.SetAttributeText("Name", certificate.SimpleName());
    entry.SetAttributeText("Code", certificate.Thumbprint());
    entry.Attribute("Store").SetAsInteger(static_cast<int>(TStoreLocation::CurrentUser));
}

void DeleteRepeatedEntries(TXmlDoc& list) {
    for (int i = list.ChildCount() - 1; i > 0; --i) {
        if (list.Peek(i).PeekAttributeText("Code") == list.Peek(i - 1).PeekAttributeText("Code")) {
            list.DeleteNode(&list.Peek(i));
        }
    }
}

void AppendChain(TXmlDoc& target, const TStoredCertificate& end) {
    for (const TCertificate& certificate : ChainOf(end)) {
        TXmlDoc& entry = target.AddChild("Certificate");
        entry.SetAttributeText("Name", certificate.SimpleName());
        entry.SetAttributeText("Data", EncodeBase64Lines(certificate.Der()));
    }
}

}  // namespace

std::optional<TStoredCertificate> ResolveCertificate(const TXmlDoc& descriptor) try {
    if (!CryptoLibraryReady()) {
        return std::nullopt;
    }
    if (const std::string& code = descriptor.PeekAttributeText("Code"); !code.empty()) {
        const auto location = static_cast<TStoreLocation>(descriptor.PeekAttribute("Store").GetAsInteger());
        return location == TStoreLocation::CurrentUser ? FindPersonal(code) : std::nullopt;
    }
    if (const std::string& fileName = descriptor.PeekAttributeText("FileName"); !fileName.empty()) {
        return ReadPkcs12File(fileName, descriptor.PeekAttributeText("FilePwd"));
    }
    const std::string& data = descriptor.PeekAttributeText("Data");
    return data.empty() ? std::nullopt : ResolveData(data, descriptor.PeekAttribute("Local").GetAsBoolean());
} catch (const EStoreError& error) {
    AddCapicomError(error.what());
    return std::nullopt;
}

bool RefreshCertificateDescriptor(TXmlDoc& descriptor) {
    if (!descriptor.PeekAttributeText("FilePwd").empty() && FileExists(descriptor.PeekAttributeText("FileName"))) {
        return true;
    }
    Stores().CapicomLastError.clear();
    const TFound signer = CryptoLibraryReady() ? FindPersonal(descriptor.PeekAttributeText("Code")) : std::nullopt;
    if (!signer || !signer->HasPrivateKey()) {
        return false;
    }
    descriptor.Clear();
    WriteEntry(descriptor, signer->Certificate);
    return true;
}

bool IsCertificateInStore(std::string_view thumbprint, bool localMachine, bool rootStore) {
    // A digest that failed is empty, and two of those must not make a root trusted.
    if (thumbprint.empty() || !CryptoLibraryReady()) {
        return false;
    }
    const std::string code = UpperCase(thumbprint);
    if (localMachine) {
        return rootStore && IsMachineRoot(code);
    }
    return rootStore ? IsUserRoot(code) : FindPersonal(code).has_value();
}

bool ListCertificates(TXmlDoc& list, bool signersOnly) {
    Stores().CapicomLastError.clear();
    list.Attribute("User").SetAsInteger(ListStoreCertificates(list, TStoreLocation::CurrentUser, signersOnly));
    list.SortChildren(TDepth::Children, ".Name");
    DeleteRepeatedEntries(list);
    return true;
}

int ListStoreCertificates(TXmlDoc& list, TStoreLocation location, bool signersOnly) {
    if (location != TStoreLocation::CurrentUser || !CryptoLibraryReady()) {
        return 0;
    }
    TStoreContent content = ReadUserStore(signersOnly ? TUserStore::My : TUserStore::OtherPeople);
    if (signersOnly) {
        Stores().Tokens().Release();
        AddTokenCertificates(content);
        std::erase_if(content.Certificates, std::not_fn(&TStoredCertificate::HasPrivateKey));
    }
    for (const TStoredCertificate& stored : content.Certificates) {
        WriteEntry(list.AddChild("Certificate"), stored.Certificate);
    }
    ReportProblems(content);
    return static_cast<int>(content.Certificates.size());
}

std::string DefaultSignerCode() {
    TXmlDoc list;
    ListCertificates(list, true);
    return list.Peek(0).PeekAttributeText("Code");
}

bool BuildChain(TXmlDoc& descriptor, TXmlDoc* target) {
    Stores().CapicomLastError.clear();
    const TFound end = ResolveCertificate(descriptor);
    if (!end) {
        return false;
    }
    TXmlDoc chain("Chain");
    AppendChain(target ? *target : chain, *end);
    if (!target) {
        descriptor.SetAttributeText("Chain", chain.SaveToString());
    }
    return true;
}

void AddCapicomError(std::string_view message) {
    AppendWithSeparator(Stores().CapicomLastError, message, ", ");
    ShowMessageBox(std::string(Stores().CapicomLastError), TMessageKind::Information);
}
