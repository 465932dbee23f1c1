#include "superform/UnitSuForm/SuperFormElement.h"

#include "superform/TElementTypes.h"
#include "superform/TFormElement.h"
#include "superform/UnitFormViewer/TFormViewer.h"
#include "superform/UnitSuForm/TSuperForm.h"

namespace {

class TSuperFormElement : public TElementOf<TSuperForm> {
public:
    explicit TSuperFormElement(TFormViewer& viewer) : TElementOf(viewer) {
        // Grids, holders and attachments save only a form that is modified.
        Control().OnChange = [this](TSuperForm&) { Changed(); };
    }

    std::string GetValue() override { return Control().GetValue(); }
    void SetValue(const std::string& value) override { Control().SetValue(value); }
    void SetReadOnly(bool readOnly) override { Control().SetReadOnly(readOnly); }
};

}  // namespace

void RegisterSuperFormElement(TElementTypes& types) {
    types.Register<TSuperFormElement>("SForm");
}
