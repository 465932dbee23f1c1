#include <cstdint>

#include "core/UnitEncode/Compression.h"
#include "core/UnitEncode/Escapes.h"
#include "core/UnitParser.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "core/UnitXmlDoc/TextForm.h"

namespace {

/// The apostrophe is here because the writer leaves it unescaped. One that opens a value comes after "=", which is not.
constexpr TCharSet NameCharacters = Letters | Digits | TCharSet("!#$%&'()*+,-.:;?@_");
constexpr TCharSet AttributeOrListEnd = NameCharacters | TCharSet("/>");
constexpr TCharSet Quotes("\"'");
constexpr TCharSet DoubleQuote("\"");
constexpr TCharSet Apostrophe("'");
constexpr TCharSet WhiteSpace("\t\n\r ");
constexpr TCharSet TextRunEnd("\t\n\r<");
constexpr TCharSet TagStart("<");
constexpr TCharSet TagEnd(">");

/// The one error that a parent forgives its child: the input is over, so all that there was has been read.
class ECutAttribute : public EXmlReadError {
public:
    ECutAttribute() : EXmlReadError("The document ends inside an attribute.") {}
};

std::string Unescape(std::string_view text) {
    return DecodeCharacterReferences(text).value_or("");
}

bool IsBlank(const TXmlDoc& node) {
    return node.Name().empty() && node.Text().empty() && node.AttributeCount() == 0 && !node.HasChildren();
}

enum class TTextRuns { Read, Skip };

class TReader {
public:
    TReader(TGenericParser& scanner, std::vector<const TXmlDoc*>& unfinished, std::size_t maxNodes = SIZE_MAX)
        : FScanner(scanner), FUnfinished(unfinished), FNodesLeft(maxNodes) {}

    void ReadRoot(TXmlDoc& node) {
        node.Clear();
        SkipPast(TagStart);
        node.SetName(Unescape(ReadName()));
        ReadAfterName(node, 1);
    }

    void ReadChildrenOnly(TXmlDoc& node) {
        node.DeleteChildren();
        if (!FScanner.CurrentIs('/')) {
            ReadContent(node, 0);
        }
    }

private:
    void ReadAfterName(TXmlDoc& node, int depth) {
        FUnfinished.push_back(&node);
        const std::int64_t rawLength = ReadAttributes(node);
        if (FScanner.CurrentIs('>')) {
            FScanner.Advance(1);
            if (rawLength > 0) {
                ReadRawText(node, rawLength);
            }
            // The writer puts the children after the text, whatever its form.
            ReadContent(node, depth, rawLength > 0 ? TTextRuns::Skip : TTextRuns::Read);
        }
        if (SkipPast(TagEnd)) {
            FUnfinished.pop_back();
        }
    }

    /// Answers the value of `_length`, which belongs to the text form and not to the node.
    std::int64_t ReadAttributes(TXmlDoc& node) {
        std::int64_t rawLength = 0;
        for (FScanner.SkipUntil(AttributeOrListEnd); FScanner.CurrentIn(NameCharacters);
             FScanner.SkipUntil(AttributeOrListEnd)) {
            const std::string_view name = ReadName();
            const std::string_view value = ReadQuotedValue();
            if (name == "_length") {
                rawLength = ParseInt64(value).value_or(0);
            } else {
                AddAttribute(node, Unescape(name), Unescape(value));
            }
        }
        return rawLength;
    }

    void AddAttribute(TXmlDoc& node, std::string name, std::string value) {
        CountNode();
        if (!name.empty()) {  // a value without a name could not be written
            node.AddAttribute(std::move(name), std::move(value));
        }
    }

    std::string_view ReadQuotedValue() {
        FScanner.SkipUntil(Quotes);
        const TCharSet& quote = FScanner.CurrentIs('"') ? DoubleQuote : Apostrophe;
        FScanner.Advance(1);
        if (!FScanner.HasMore()) {
            throw ECutAttribute();
        }
        const std::string_view value = ReadUntil(quote);
        FScanner.Advance(1);
        return value;
    }

    void ReadRawText(TXmlDoc& node, std::int64_t length) {
        const std::optional<std::string_view> bytes = FScanner.Take(length);
        if (!bytes) {
            throw EXmlReadError("A text of the document runs past its end.");
        }
        node.SetText(std::string(*bytes));
    }

    /// Reads text runs and children, up to the slash of the end tag. Runs after a text of a given length are stray.
    void ReadContent(TXmlDoc& node, int depth, TTextRuns runs = TTextRuns::Read) {
        const TXmlDoc* encType = nullptr;
        for (FScanner.SkipWhile(WhiteSpace); FScanner.HasMore(); FScanner.SkipWhile(WhiteSpace)) {
            if (runs == TTextRuns::Skip && !FScanner.CurrentIs('<')) {
                FScanner.SkipUntil(TextRunEnd);
                continue;
            }
            if (!FScanner.CurrentIs('<')) {
                encType = encType ? encType : &node.Attribute("_enctype");
                node.SetText(ReadTextRun(encType->Text()));
                continue;
            }
            FScanner.Advance(1);
            if (FScanner.CurrentIs('/')) {
                return;
            }
            ReadChild(node, depth + 1);
        }
    }

    /// Each compressed text is bounded, but a document may hold any number of them.
    std::string ReadTextRun(std::string_view encType) {
        const std::string_view run = encType == "cen64" ? ReadCen64Run() : ReadUntil(TextRunEnd);
        std::string text = TXmlDoc::TranscodeText(run, TDirection::Decode, encType);
        FInflatedSize += text.size() > run.size() ? text.size() : 0;
        if (FInflatedSize > MaxInflatedSize) {
            throw EXmlReadError("The compressed texts of the document are too large.");
        }
        return text;
    }

    /// "<" is a digit of this encoding, so only the one that opens the end tag ends the run.
    std::string_view ReadCen64Run() {
        FScanner.Mark();
        FScanner.SkipUntil(TextRunEnd);
        while (FScanner.CurrentIs('<') && !FScanner.IsAt("</")) {
            FScanner.Advance(1);
            FScanner.SkipUntil(TextRunEnd);
        }
        return FScanner.GetToken();
    }

    void ReadChild(TXmlDoc& parent, int depth) {
        if (depth > MaxDocumentDepth) {
            throw EXmlReadError("The document is nested too deeply.");
        }
        CountNode();
        auto child = std::make_unique<TXmlDoc>(Unescape(ReadName()));
        try {
            ReadAfterName(*child, depth);
        } catch (const ECutAttribute&) {
            // The child keeps what it has.
        } catch (const EXmlReadError&) {
            parent.AddChild(std::move(child));
            throw;
        }
        if (!IsBlank(*child)) {
            parent.AddChild(std::move(child));
        }
    }

    void CountNode() {
        if (FNodesLeft == 0) {
            throw EXmlReadError("The document has too many elements and attributes.");
        }
        --FNodesLeft;
    }

    std::string_view ReadName() {
        FScanner.Mark();
        FScanner.SkipWhile(NameCharacters);
        return FScanner.GetToken();
    }

    std::string_view ReadUntil(const TCharSet& end) {
        FScanner.Mark();
        FScanner.SkipUntil(end);
        return FScanner.GetToken();
    }

    /// False when the input ends first.
    bool SkipPast(const TCharSet& set) {
        FScanner.SkipUntil(set);
        const bool found = FScanner.HasMore();
        FScanner.Advance(1);
        return found;
    }

    TGenericParser& FScanner;
    std::vector<const TXmlDoc*>& FUnfinished;
    std::size_t FNodesLeft;
    std::size_t FInflatedSize = 0;
};

}  // namespace

void ReadNode(TXmlDoc& node, TGenericParser& scanner, TExtent extent) {
    std::vector<const TXmlDoc*> unfinished;
    TReader reader(scanner, unfinished);
    extent == TExtent::Element ? reader.ReadRoot(node) : reader.ReadChildrenOnly(node);
}

void ReadElement(TXmlDoc& node, TGenericParser& scanner, std::vector<const TXmlDoc*>& unfinished,
                 std::size_t maxNodes) {
    TReader(scanner, unfinished, maxNodes).ReadRoot(node);
}
