#include "components/UnitMMedia/TMMedia.h"
#include "superform/TElementTypes.h"
#include "superform/TFormElement.h"
#include "superform/UnitFormViewer/TFormViewer.h"

namespace {

class TMMediaElement : public TComponentElementOf<TMMedia> {
public:
    explicit TMMediaElement(TFormViewer& viewer) : TComponentElementOf(viewer) {}

    void ApplyAttribute(const TAttribute& attribute) override {
        static const TAttributeTable<TMMediaElement> table{
            {"AutoPlay", [](auto& self, const auto& a) { self.Control().SetAutoPlay(a.IsOn); }},
            {"Auto-Play", [](auto& self, const auto& a) { self.Control().SetAutoPlay(a.IsOn); }},
            {"AsyncImage", [](auto& self, const auto& a) { self.Control().SetRemoteSource(a.Value); }},
            {"AllowRuntime", [](auto& self, const auto& a) { self.Control().SetAllowRuntime(a.IsOn); }},
            {"TabStop", ApplyTabStop},
        };
        table.Apply(*this, attribute);
    }
};

/// A box whose definition can hold its file, of one kind, in "Default".
template <const char* Extension>
class TMediaFileElement final : public TMMediaElement {
public:
    using TMMediaElement::TMMediaElement;

    void ApplyAttribute(const TAttribute& attribute) override {
        if (attribute.Name == "Default") {
            Control().SetValue(std::string("[") + Extension + "]" + attribute.Value);
        } else {
            TMMediaElement::ApplyAttribute(attribute);
        }
    }
};

constexpr char Avi[] = "avi";
constexpr char Mp3[] = "mp3";

}  // namespace

void RegisterMMediaElements(TElementTypes& types) {
    types.Register<TMediaFileElement<Avi>>("AVI");
    types.Register<TMediaFileElement<Mp3>>("MP3");
    types.Register<TMMediaElement>("MMedia");
}
