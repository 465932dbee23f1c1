// A TXmlDoc to and from strings, files and DER.

#include "core/TSignatureHooks.h"
#include "core/UnitDataEngine.h"
#include "core/UnitParser.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "core/UnitXmlDoc/TextForm.h"
#include "platform/system/Prompts.h"
#include "platform/system/TAtomicFile.h"

namespace {

/// Answers the message of the read error, if there was one.
std::optional<std::string> Read(TXmlDoc& node, TGenericParser& scanner, TExtent extent) try {
    ReadNode(node, scanner, extent);
    return std::nullopt;
} catch (const EXmlReadError& error) {
    return error.what();
}

/// Callers expand a node from its own text or attributes, so the text is taken aside before the node is cleared.
std::optional<std::string> ReadString(TXmlDoc& node, std::string_view text, TExtent extent) {
    const bool mayHoldText = node.HasChildren() || node.AttributeCount() > 0 || !node.Text().empty();
    const std::string copy(mayHoldText ? text : "");
    TStringParser scanner;
    scanner.Attach(mayHoldText ? copy : text);
    return Read(node, scanner, extent);
}

std::string WriteString(const TXmlDoc& node, TExtent extent) {
    std::string text;
    TStringParser scanner;
    scanner.Attach(&text);
    WriteNode(node, scanner, extent);
    return text;
}

/// Traces a step of saving that has failed.
bool Passed(const TFileResult& result, const std::string& complaint) {
    if (!result) {
        DataStoreLog("XMLSave Error " + complaint + result.Reason());
    }
    return static_cast<bool>(result);
}

}  // namespace

std::string TXmlDoc::SaveToString() const {
    return WriteString(*this, TExtent::Element);
}

std::string TXmlDoc::SaveChildrenToString() const {
    return WriteString(*this, TExtent::ChildrenOnly);
}

void TXmlDoc::LoadFromString(std::string_view text) {
    if (const std::optional<std::string> error = ReadString(*this, text, TExtent::Element)) {
        ShowMessageBox(*error);
    }
}

bool TXmlDoc::TryLoadFromString(std::string_view text) {
    return !ReadString(*this, text, TExtent::Element);
}

void TXmlDoc::LoadChildrenFromString(std::string_view text) {
    ReadString(*this, text, TExtent::ChildrenOnly);
}

bool TXmlDoc::LoadFromFile(const std::string& fileName) {
    TStreamParser scanner;
    return scanner.Attach(fileName) && !Read(*this, scanner, TExtent::Element);
}

bool TXmlDoc::SaveToFile(const std::string& fileName) const {
    TAtomicFile file(fileName);
    if (!Passed(file.Result(), "opening temp file: ")) {
        return false;
    }
    TStreamParser scanner;
    scanner.Attach(file);
    WriteNode(*this, scanner, TExtent::Element);
    return Passed(file.Result(), "mounting XML: ") && Passed(file.Commit(), "cannot rename file: " + fileName + ": ");
}

std::string TXmlDoc::TranscodeText(std::string_view text, TDirection direction, std::string_view encType) {
    return EncodeByEncType(text, encType.empty() ? "xml" : encType, direction).value_or("");
}

std::string TXmlDoc::SaveToDer(bool childrenOnly) const {
    if (!childrenOnly) {
        const TSignatureHooks* hooks = TSignatureHooks::Current();
        return hooks ? hooks->TreeToDer(*this).value_or("") : "";
    }
    std::string der;
    for (const TXmlDoc& child : Children()) {
        der += child.SaveToDer();
    }
    return der;
}

void TXmlDoc::LoadFromDer(std::string_view der) {
    if (const TSignatureHooks* hooks = TSignatureHooks::Current()) {
        hooks->DerToTree(*this, der);
    }
}

std::unique_ptr<TXmlDoc> NewXmlDocFromDer(std::string_view der) {
    auto tree = std::make_unique<TXmlDoc>();
    tree->LoadFromDer(der);
    return tree;
}
