#include "core/UnitEncode/Encodings.h"
#include "core/UnitEncode/Escapes.h"
#include "core/UnitParser.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "core/UnitXmlDoc/TextForm.h"
#include "core/UnitXmlDoc/Walk.h"

namespace {

/// About what a node takes, without its children: its tags and indentation, and some room for references.
std::size_t EstimateSize(const TXmlDoc& node, std::size_t depth) {
    std::size_t size = 2 * (depth + node.Name().size()) + node.Text().size() + 9;
    for (const TXmlDoc& attribute : node.Attributes()) {
        size += attribute.Name().size() + attribute.Text().size() + 4;
    }
    return size + size / 4;
}

/// True when a text that is written as it stands reads back as it stands: one run, which no markup, reference, NUL or
/// white space at its start cuts short. Any other is written with its count, as the form "length" is.
bool IsPlainRun(std::string_view text) {
    using namespace std::string_view_literals;
    return text.find_first_of("<&\t\r\n\0"sv) == std::string_view::npos && !text.starts_with(' ');
}

class TWriter {
public:
    explicit TWriter(TGenericParser& scanner) : FScanner(scanner) {}

    void Reserve(const TXmlDoc& root) {
        Walk(root, [this](const TXmlDoc& node, std::size_t depth) {
            FScanner.Reserve(EstimateSize(node, depth));
            return true;
        });
    }

    void Write(const TXmlDoc& root) {
        const auto enter = [this](const TXmlDoc& node, std::size_t depth) {
            Open(node, depth);
            return true;
        };
        Walk(root, enter, [this](const TXmlDoc& node, std::size_t depth) { Close(node, depth); });
    }

private:
    /// Writes everything that precedes the node's children.
    void Open(const TXmlDoc& node, std::size_t depth) {
        FLine.assign(depth, '\t') += '<';
        AppendCharacterReferences(FLine, node.Name());
        const std::string_view encType = AppendAttributes(node);
        if (depth > 0 && FLine.back() == '<' && node.Text().empty() && !node.HasChildren()) {
            AppendNamelessLeaf(node);
        }
        if (node.Text().empty()) {
            FScanner.Write(FLine += node.HasChildren() ? ">\r\n" : "/>\r\n");
        } else {
            FScanner.Write(FLine += '>');
            FScanner.Write(TXmlDoc::TranscodeText(node.Text(), TDirection::Encode, encType));
        }
    }

    void Close(const TXmlDoc& node, std::size_t depth) {
        if (node.HasChildren() || !node.Text().empty()) {
            FLine.assign(node.HasChildren() ? depth : 0, '\t') += "</";
            AppendCharacterReferences(FLine, node.Name());
            FScanner.Write(FLine += ">\r\n");
        }
    }

    /// Answers the encoding that the attributes name for the node's text.
    std::string_view AppendAttributes(const TXmlDoc& node) {
        std::string_view encType;
        for (const TXmlDoc& attribute : node.Attributes()) {
            if (attribute.Name() != "_enctype") {
                AppendAttribute(attribute.Name(), attribute.Text());
            } else if (!attribute.Text().empty()) {
                encType = attribute.Text();
                AppendEncType(encType, node.Text());
            }
        }
        return encType;
    }

    /// A nameless leaf would otherwise be written "</>", which reads as the end of its parent. It keeps the attributes
    /// that it has, empty as they are, or else reads as nothing.
    void AppendNamelessLeaf(const TXmlDoc& node) {
        for (const TXmlDoc& attribute : node.Attributes()) {
            if (!attribute.Name().empty()) {
                AppendCharacterReferences(FLine += ' ', attribute.Name());
                FLine += "=\"\"";
            }
        }
        if (FLine.back() == '<') {
            FLine += ' ';
        }
    }

    void AppendEncType(std::string_view encType, std::string_view text) {
        if (encType != "none") {
            AppendAttribute("_enctype", encType);
        }
        if (encType == "length" || (!NamesEncoding(encType) && !IsPlainRun(text))) {
            AppendAttribute("_length", std::to_string(text.size()));
        }
    }

    /// A value without a name would read as the name of another attribute.
    void AppendAttribute(std::string_view name, std::string_view value) {
        if (!name.empty() && !value.empty()) {
            AppendCharacterReferences(FLine += ' ', name);
            AppendCharacterReferences(FLine += "=\"", value);
            FLine += '"';
        }
    }

    TGenericParser& FScanner;
    std::string FLine;
};

}  // namespace

void WriteNode(const TXmlDoc& node, TGenericParser& scanner, TExtent extent) {
    TWriter writer(scanner);
    writer.Reserve(node);
    scanner.BeginWrite();
    if (extent == TExtent::Element) {
        writer.Write(node);
    } else {
        for (const TXmlDoc& child : node.Children()) {
            writer.Write(child);
        }
    }
    scanner.EndWrite();
}
