#include "components/UnitPager/PagerValue.h"

#include <array>

#include "core/UnitEncode/Encodings.h"
#include "core/UnitUtils/CommaText.h"
#include "core/UnitUtils/Strings.h"

namespace {

constexpr std::string_view Prefix = "xml:/";
constexpr std::array<const char*, 4> ThumbPosNames{"None", "Left", "Top", "Client"};

std::unique_ptr<TXmlDoc> NewDocument() {
    auto document = std::make_unique<TXmlDoc>("PagerData");
    document->SetAttributeText("Version", "2");
    document->ChildNamed("Pages");
    return document;
}

bool IsNamed(std::string_view entry, std::string_view name) {
    return entry.size() > name.size() && entry[name.size()] == '=' && StartsWithText(entry, name);
}

/// An entry of an older value: a page element "<CompValue>" whose side text was "Side", or a bare page content, which
/// moves into the page so that a value of many pictures is held once.
void AddPage(TXmlDoc& pages, std::string&& entry) {
    TXmlDoc& page = pages.AddChild("Page");
    if (entry.starts_with("<CompValue>")) {
        page.TryLoadFromString(entry);
        page.SetName("Page");
        page.ChildNamed("Side").SetName("SideText");
        return;
    }
    TXmlDoc& comp = page.ChildNamed("Comp");
    comp.SetText(std::move(entry));
    comp.SetEncType("length");
}

void DeleteAll(TXmlDoc& document, std::string_view name) {
    std::vector<const TXmlDoc*> found;
    for (const TXmlDoc& child : document.Children()) {
        if (SameText(child.Name(), name)) {
            found.push_back(&child);
        }
    }
    for (const TXmlDoc* child : found) {
        document.DeleteNode(child);
    }
}

}  // namespace

TPagerValue ReadPagerValue(const std::string& text) {
    TPagerValue value;
    std::vector<std::string> entries;
    if (!text.starts_with(Prefix)) {
        entries = ParseCommaText(text);
    } else {
        auto read = std::make_unique<TXmlDoc>();
        read->LoadFromString(std::string_view(text).substr(Prefix.size()));
        if (read->PeekAttributeText("Version") == "2") {
            value.Document = std::move(read);
            value.Document->ChildNamed("Pages");
            value.Presentation = TryDecodeText(value.Document->Peek("Presentation").Text(), TEncoding::Detect);
            const std::string& pos = value.Document->Peek("ThumbViewer").PeekAttributeText("Pos");
            for (std::size_t i = 0; i < ThumbPosNames.size(); ++i) {
                if (pos == ThumbPosNames[i]) {
                    value.ThumbPos = static_cast<int>(i);
                }
            }
        } else {
            for (const TXmlDoc& child : read->Children()) {
                entries.push_back(child.Text());
            }
        }
    }
    if (!value.Document) {
        value.Document = NewDocument();
        std::optional<std::string> presentation;  // the first entry of that name; a later one is a page
        TXmlDoc& pages = value.Document->ChildNamed("Pages");
        for (std::string& entry : entries) {
            if (!presentation && IsNamed(entry, "Presentation")) {
                presentation = entry.substr(entry.find('=') + 1);
            } else {
                AddPage(pages, std::move(entry));
            }
            std::string().swap(entry);
        }
        value.Presentation = TryDecodeText(presentation.value_or(""), TEncoding::Detect);
    }
    if (value.Presentation && value.Presentation->empty()) {
        value.Presentation.reset();
    }
    return value;
}

std::string WritePagerValue(TXmlDoc& document, int thumbPos, const std::optional<std::string>& presentation) {
    DeleteAll(document, "ThumbViewer");
    document.AddChild("ThumbViewer").SetAttributeText("Pos", ThumbPosNames[static_cast<std::size_t>(thumbPos) % 4]);
    DeleteAll(document, "Presentation");
    if (presentation) {
        TXmlDoc& node = document.AddChild("Presentation");
        node.SetEncType("length");
        node.SetText(EncodeString(*presentation, TEncoding::Detect));
    }
    return std::string(Prefix) + document.SaveToString();
}

std::string PagerGoEvent(int index) {
    return "<Go Idx=\"" + std::to_string(index) + "\"/>";
}
