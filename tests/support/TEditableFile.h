#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "signature/UnitAsn1/Nodes.h"
#include "signature/report/SignedDataReport.h"
#include "tests/support/TTestPki.h"

using TWords = std::vector<std::string>;

TWords NamesIn(const TXmlDoc& node);

/// The DER tree of raw bytes.
TDerNode ParseDer(std::string_view bytes);

/// A verification report, with short ways to what tests ask most.
class TReportView {
public:
    TReportView(const TXmlDoc& contentInfo, const TReportOptions& options);

    const TXmlDoc& Node(std::string_view path = {}) const { return FReport->Peek(path); }
    std::string operator[](std::string_view path) const { return Node(path).Text(); }

    std::string Status() const { return (*this)["Header\\Status"]; }
    TWords Exceptions() const { return NamesIn(Node("Header\\Exceptions")); }
    const TXmlDoc& Signer(int position = 0) const { return Node("Signers").Peek(position); }
    std::string Verdict(std::string_view check, int signer = 0) const;

    /// The certificate entry at a position of a signer's chain.
    const TXmlDoc& Entry(int position, int signer = 0) const;

    bool WellFormed;

private:
    std::unique_ptr<TXmlDoc> FReport;
};

/// A signed file or token in a forger's hands. Arguments and results are raw bytes.
class TEditableFile {
public:
    explicit TEditableFile(std::string_view der) : FTree(ParseDer(der)) {}

    TXmlDoc& Tree() { return *FTree; }
    TXmlDoc& SignedData() { return FTree->Item("{1}\\{0}"); }
    TXmlDoc& Content() { return SignedData().Item("{2}\\{1}\\{0}"); }
    TXmlDoc& Certificates() { return SignedData().Item(3); }
    TXmlDoc& Signers() { return SignedData().Item(-1); }
    TXmlDoc& Signer() { return Signers().Item(-1); }
    TXmlDoc& SignedAttributes() { return Signer().Item(3); }

    /// The last signer's attribute of that type.
    TXmlDoc& Attribute(std::string_view type);
    std::string Signature();

    // These go in front of those that the file has, where a search meets them first.
    TEditableFile& AddCertificate(std::string_view der);
    TEditableFile& AddCrl(std::string_view der);

    TEditableFile& AddToken(std::string_view der);
    TEditableFile& AddSignerOf(TEditableFile other);

    /// Signs the last signer's attributes anew, as they are now.
    TEditableFile& Resign(const TTestCertificate& signer, const std::string& digest = "sha1");

    std::string Der() const;

    /// Of the file as written and read again.
    TReportView Report(const TReportOptions& options = {}) const { return {*ParseDer(Der()), options}; }

private:
    TDerNode FTree;
};

/// Changes one digit of a hexadecimal value.
void Spoil(TXmlDoc& node);

/// A certificate or CRL with a signature that nobody made.
std::string WithSpoiltSignature(std::string_view der);

/// A certificate or CRL whose signed part, edited or not, is signed anew with SHA-256.
std::string Reissued(TXmlDoc& object, const TTestCertificate& issuer);

/// The date-time text of a moment that far from the present.
std::string MomentIn(TFromNow distance);
