#include <exception>

#include "core/UnitXmlDoc/TextForm.h"
#include "signature/UnitAsn1/Der.h"
#include "signature/UnitAsn1/Kinds.h"
#include "signature/UnitAsn1/Nodes.h"
#include "signature/UnitAsn1/TDerWriter.h"
#include "signature/cms/SigningRequest.h"

namespace {

/// A node of no known kind, or nested deeper than any document.
class EUnwritableNode : public std::exception {};

/// A request that fails leaves the node's own text, which is normally empty.
std::string DerOfRequest(const TXmlDoc& request) {
    std::optional<std::string> der = BuildSignedData(request);
    return der ? std::move(*der) : std::string(request.Text());
}

TDerNode ExpandObject(const TXmlDoc& object) {
    TDerNode sequence = DerSequence(DerOid(object.PeekAttributeText("ID")));
    if (const std::string& path = object.PeekAttributeText("Type"); !path.empty()) {
        sequence->Item(path).SetAttributeText("Value", DerValue(object));
    }
    return sequence;
}

bool ReadsAs(std::string_view tagAndContent, const TKind& kind, const TContent& value) {
    auto input = TDerCursor::OverHex(tagAndContent);
    if (input.Empty() || input.TakeOctet() != kind.Tag) {
        return false;
    }
    TXmlDoc node;
    ReadValue(node, kind, input);
    return EncodeValue(node, kind.Form) == value;
}

/// What the node was read from, unless it has been given another value since.
TContent ContentOf(const TXmlDoc& node, const TKind& kind) {
    TContent content = EncodeValue(node, kind.Form);
    if (const TXmlDoc* read = node.FindAttribute(ReadContentAttribute); read && ReadsAs(read->Text(), kind, content)) {
        content = {.Verbatim = std::string_view(read->Text()).substr(2)};
    }
    return content;
}

/// Length octets from the input stay true for as long as the content has the size that it had there.
void CloseElement(TDerWriter& writer, const TXmlDoc& node) {
    const TXmlDoc* length = node.FindAttribute(ReadLengthAttribute);
    if (length && length->Text().size() >= 2 &&
        node.PeekAttributeText(ReadSizeAttribute) == std::to_string(writer.ContentSize())) {
        writer.Borrow(node.PeekAttributeText(ReadTailAttribute));
        writer.Close(TDerCursor::OverHex(length->Text()).Hex());
    } else {
        writer.Close();
    }
}

std::string ToDer(const TXmlDoc& tree, int depth);
void WriteTree(TDerWriter& writer, const TXmlDoc& node, int depth);

/// Children that have no place in the output must still be of known kinds.
void DropChildren(const TXmlDoc& node, int depth) {
    for (const TXmlDoc& child : node.Children()) {
        ToDer(child, depth + 1);
    }
}

void WriteElement(TDerWriter& writer, const TXmlDoc& node, const TKind& kind, int depth) {
    const TContent content = ContentOf(node, kind);
    writer.Open(kind.Tag);
    writer.Add(content.Computed);
    writer.Borrow(content.Verbatim);
    if (kind.Form == TValueForm::Null || kind.Form == TValueForm::Boolean) {
        DropChildren(node, depth);
    } else {
        for (const TXmlDoc& child : node.Children()) {
            WriteTree(writer, child, depth + 1);
        }
    }
    CloseElement(writer, node);
}

/// A node that stands for DER made in another way.
std::string DerOfStandIn(const TXmlDoc& node, int depth) {
    DropChildren(node, depth);
    if (node.Name() == "SIGNEDDATA") {
        return DerOfRequest(node);
    }
    if (node.Name() == "OBJECT") {
        return ToDer(*ExpandObject(node), depth);
    }
    if (node.Name() == "BINARY" && !node.HasChildren()) {
        return node.Text();
    }
    throw EUnwritableNode();
}

void WriteTree(TDerWriter& writer, const TXmlDoc& node, int depth) {
    if (depth > MaxDocumentDepth) {
        throw EUnwritableNode();
    }
    if (const std::optional<TKind> kind = KindOfNode(node)) {
        WriteElement(writer, node, *kind, depth);
    } else {
        writer.Add(DerOfStandIn(node, depth));
    }
}

/// A signing request is normally the root, and its DER may be huge, so that is handed on and not copied.
std::string ToDer(const TXmlDoc& tree, int depth) {
    if (depth == 1 && !KindOfNode(tree)) {
        return DerOfStandIn(tree, depth);
    }
    TDerWriter writer;
    WriteTree(writer, tree, depth);
    return std::move(writer).Finish();
}

}  // namespace

std::optional<std::string> TreeToDer(const TXmlDoc& tree) try {
    return ToDer(tree, 1);
} catch (const EUnwritableNode&) {
    return std::nullopt;
} catch (const EConvertError&) {
    return std::nullopt;
}

std::string DerOf(const TXmlDoc& tree) {
    return TreeToDer(tree).value_or("");
}
