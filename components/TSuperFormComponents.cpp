#include "components/TSuperFormComponents.h"

#include "components/UnitFormEditor/Registration.h"
#include "components/UnitMMedia/TMMedia.h"
#include "components/UnitPager/Registration.h"
#include "components/UnitPictavoBox/Registration.h"
#include "components/UnitPictavoBox/TPictavoBox.h"
#include "components/UnitRichTextBox/Registration.h"
#include "components/UnitSuperWebBrowser/TSuperWebBrowser.h"
#include "components/UnitVoice/TVoice.h"
#include "superform/TSuperFormEngine.h"

TSuperFormComponents::TSuperFormComponents(TSuperFormEngine& engine)
    : FPictavoDefaults(std::make_unique<TPictavoDefaults>()) {
    RegisterPagerElement(engine.ElementTypes());
    RegisterPagerMacros();
    RegisterPictavoBoxElement(engine.ElementTypes());
    RegisterPictavoMacros();
    RegisterRichTextElement(engine.ElementTypes());
    RegisterMMediaElements(engine.ElementTypes());
    RegisterVoiceElement(engine.ElementTypes());
    RegisterWebBrowserElement(engine.ElementTypes());
    RegisterReportMacros();
}

TSuperFormComponents::~TSuperFormComponents() = default;
