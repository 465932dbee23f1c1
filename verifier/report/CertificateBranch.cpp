#include "verifier/report/CertificateBranch.h"

#include <algorithm>

#include "core/UnitUtils/LocaleDateTime.h"
#include "core/UnitUtils/Strings.h"
#include "signature/report/TCertificateUsage.h"
#include "signature/report/Values.h"
#include "verifier/report/Lines.h"
#include "verifier/report/Verdicts.h"

namespace verifier {

namespace {

/// A certificate is repeated for each signer that it stands above.
constexpr std::size_t MaxTextSize = 1024;

/// What the engine finds when it judges a chain for one signer. The entries, which signers share, do not tell of it.
constexpr TStatus ChainReasons[] = {
    TStatus::CertificateExpirationConstraint,
    TStatus::CertificateRevocationConstraint,
    TStatus::MissingUsageExtendedTimeStamping,
    TStatus::InvalidPathLength,
};

TXmlDoc& AddField(TXmlDoc& branch, std::string_view word, const TXmlDoc& source) {
    return Append(branch, word, std::string_view(source.Text()).substr(0, MaxTextSize));
}

void AddSignerReasons(const TXmlDoc& signer, TXmlDoc& branch) {
    for (const TStatus status : ChainReasons) {
        if (HasException(signer, status)) {
            AddReason(branch, std::string(StatusWord(status)));
        }
    }
    if (LacksSigningUsage(signer)) {
        AddReason(branch, "MissingUsageDigitalSignature");
    }
}

/// The signer's exceptions say that some issuer is unfit. Asking the issuer's extensions again shows which.
void AddIssuerReasons(const TXmlDoc& signer, const TXmlDoc& entry, TXmlDoc& branch) {
    const auto add = [&](TStatus lack) {
        if (HasException(signer, lack)) {
            AddReason(branch, std::string(StatusWord(lack)));
        }
    };
    const TCertificateUsage usage(entry.Peek("Extended"));
    if (!usage.IsCriticalCA) {
        add(TStatus::MissingUsageCAFlag);
    }
    std::ranges::for_each(usage.LacksAsIssuer(), add);
}

void AddRevocationReason(const TXmlDoc& revocation, TXmlDoc& branch) {
    TXmlDoc& line = AddReason(branch, revocation.Peek("Status").Text());
    TXmlDoc& macros = line.Attribute(ConfigAttribute).AddChild("ValueMacros");
    for (const TXmlDoc& value : revocation.Children()) {
        macros.AddCopy(value);
    }
    if (line.Name() == "Revocated") {
        line.SetText(revocation.Peek("MomentUser").Text());
    }
}

void AddStatusLines(const TXmlDoc& entry, TXmlDoc& branch) {
    if (const TXmlDoc& status = entry.Peek("Signature\\Status"); !IsOK(status)) {
        AddReason(branch, status.Text() == "Failed" ? "CertSignatureFailed" : status.Text());
    }
    if (!IsOK(entry.Peek("Expiration\\Status"))) {
        Append(branch, "CertificateExpired");  // no alert: what counts is the moment of signing
    }
    if (!IsOK(entry.Peek("Revocation\\Status"))) {
        AddRevocationReason(entry.Peek("Revocation"), branch);
    }
}

void AddSubject(const TXmlDoc& subject, TXmlDoc& branch) {
    for (const TXmlDoc& name : subject.Children()) {
        if (!HasRoom(branch)) {
            return;
        }
        TXmlDoc& line = AddField(branch, name.Name(), name);
        for (const TXmlDoc& part : name.Children()) {
            AddField(line, part.Name(), part);
        }
    }
}

void AddAlternativeName(const TXmlDoc& name, TXmlDoc& branch) {
    const std::string& word = name.Name();
    if (word == "ICPBrasilOtherNameTitular" || word == "ICPBrasilOtherNameDadosResponsavel") {
        AddIcpBrasilHolderFields(std::string_view(name.Text()).substr(0, MaxTextSize), branch);
    } else if (word.starts_with("ICPBrasilOtherName") || word == "RFC822Name") {
        AddField(branch, word, name);
    }
}

void AddAlternativeNames(const TXmlDoc& extensions, TXmlDoc& branch) {
    for (const TXmlDoc& extension : extensions.Children()) {
        for (const TXmlDoc& name : extension.Peek("Content").Children()) {
            if (extension.Name() == "SubjectAlternativeNameV2" && HasRoom(branch)) {
                AddAlternativeName(name, branch);
            }
        }
    }
}

void AddDetails(const TXmlDoc& entry, TXmlDoc& branch) {
    const TXmlDoc& header = entry.Peek("Header");
    AddField(branch, "SerialNumber", entry.Peek("SerialNumber"));
    AddField(branch, "Emission", entry.Peek("Validity\\FromUser"));
    AddField(branch, "Expiration", entry.Peek("Validity\\ToUser"));
    if (const std::string& type = header.Peek("Type").Text(); type != "Unknown") {
        Append(branch, type);
    }
    AddField(branch, "CertificateAlgorithm", entry.Peek("Signature\\Algorithm"));
    if (header.Peek("Root").GetAsBoolean()) {
        Append(branch, header.Peek("TrustedRoot").GetAsBoolean() ? "TrustedRoot" : "Root");
    }
}

void BuildCertificateBranch(const TXmlDoc& entry, TXmlDoc& branch) {
    AddStatusLines(entry, branch);
    AddSubject(entry.Peek("Subject"), branch);
    AddAlternativeNames(entry.Peek("Extended"), branch);
    AddDetails(entry, branch);
}

TXmlDoc* BuildChainBranch(const TXmlDoc& report, const TXmlDoc& signer, int position, TXmlDoc& parent) {
    const TXmlDoc& chain = signer.Peek("Chain");
    if (position >= chain.ChildCount()) {
        return nullptr;
    }
    const TXmlDoc& entry = report.Peek("Certificates").Peek(chain.Peek(position).Name());
    TXmlDoc& branch = parent.AddChild(NewBranch(position == 0 ? "CertValid" : "CAValid"));
    if (position == 0) {
        AddSignerReasons(signer, branch);
    } else {
        AddIssuerReasons(signer, entry, branch);
    }
    BuildCertificateBranch(entry, branch);
    if (TXmlDoc* issuer = BuildChainBranch(report, signer, position + 1, branch)) {
        issuer->SetText(issuer->Peek("CN").Text());
        Escalate(*issuer);
    }
    return &branch;
}

/// From "ddmmyyyy". Holders who withhold the date have zeros there.
std::string Birthday(std::string_view text) {
    const auto number = [text](int start, int count) { return ParseInteger(SubText(text, start, count)).value_or(0); };
    const std::optional<TDateTime> date = EncodeDateTime({number(5, 4), number(3, 2), number(1, 2)});
    return date && text.size() >= 8 ? DateToLocaleText(*date) : std::string();
}

}  // namespace

TXmlDoc* BuildChainBranch(const TXmlDoc& report, const TXmlDoc& signer, TXmlDoc& parent) {
    return BuildChainBranch(report, signer, 0, parent);
}

void AddIcpBrasilHolderFields(std::string_view text, TXmlDoc& branch) {
    std::string cpf = SubText(text, 9, 3);
    AppendWithSeparator(cpf, SubText(text, 12, 3), ".");
    AppendWithSeparator(cpf, SubText(text, 15, 3), ".");
    AppendWithSeparator(cpf, SubText(text, 18, 2), "-");
    std::string rg = SubText(text, 31, 15);
    AppendWithSeparator(rg, SubText(text, 46, 0), " ");

    Put(branch, "ICPBrasilOtherNameNasc", Birthday(text));
    Put(branch, "ICPBrasilOtherNameCPF", cpf);
    Put(branch, "ICPBrasilOtherNamePIS", SubText(text, 20, 11));
    Put(branch, "ICPBrasilOtherNameRG", rg);
}

}  // namespace verifier
