#include "components/UnitSuperWebBrowser/TSuperWebBrowser.h"
#include "superform/TElementTypes.h"
#include "superform/TFormElement.h"
#include "superform/UnitFormViewer/TFormViewer.h"

namespace {

/// Its value is written only: a page given as text. Read, it is empty.
class TWebBrowserElement final : public TElementOf<TSuperWebBrowser> {
public:
    explicit TWebBrowserElement(TFormViewer& viewer) : TElementOf(viewer) {}

    void ApplyAttribute(const TAttribute& attribute) override {
        static const TAttributeTable<TWebBrowserElement> table{
            {"URL", [](auto& self, const auto& a) { self.Control().Navigate(a.Value); }},
            {"HTML", [](auto& self, const auto& a) { self.Control().SetHtml(a.Value); }},
            {"TabStop", ApplyTabStop},
        };
        table.Apply(*this, attribute);
    }

    void SetValue(const std::string& value) override { Control().SetHtml(value); }
};

}  // namespace

void RegisterWebBrowserElement(TElementTypes& types) {
    types.Register<TWebBrowserElement>("WebBrowser");
}
