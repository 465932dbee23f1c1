// The macros that work on the shown page of a picture pager of the macro's form.

#include <stdexcept>

#include "components/UnitPager/Registration.h"
#include "components/UnitPager/TPager.h"
#include "components/UnitPager/TPagerComponent.h"
#include "components/UnitPictavoBox/TPictavoBox.h"
#include "superform/UnitSuForm/TSuperFormMacro.h"
#include "superform/UnitSuForm/TSuperFormMacros.h"

namespace {

/// Finds the pager that the parameter "Pager" names. A control of that name that is no pager is an error; a pager of
/// another kind than pictures leaves the macro nothing to do.
class TSuperFormMacroPager : public TSuperFormMacro {
public:
    void Execute() override {
        const std::string name = MacroArgs().Value("Pager");
        QWidget* control = Viewer() ? Viewer()->FindControlByName(name) : nullptr;
        auto* pager = dynamic_cast<TPager*>(control);
        if (control && !pager) {
            throw std::invalid_argument("The control " + name + " is no pager");
        }
        if (TPictavoBox* box = pager && pager->Content() ? pager->Content()->PictureBox() : nullptr) {
            Run(*box);
        }
    }

protected:
    virtual void Run(TPictavoBox& box) = 0;
};

class TSuperFormMacroPagerCleaner final : public TSuperFormMacroPager {
    void Run(TPictavoBox& box) override { box.ClearImage(); }
};

class TSuperFormMacroPagerEditor final : public TSuperFormMacroPager {
    void Run(TPictavoBox& box) override { box.EditImage(); }
};

}  // namespace

void RegisterPagerMacros() {
    RegisterSuperFormMacro<TSuperFormMacroPagerCleaner>("PagerCleaner");
    RegisterSuperFormMacro<TSuperFormMacroPagerEditor>("PagerEditor");
}
